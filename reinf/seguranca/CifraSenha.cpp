/*
 * Encrypts and decrypts the certificate password and finds the installation key used for it.
 * decifrarSenhaInstalacao settles an empty or clear value first, then takes the key from
 * chaveSenhasInstalacao and hands both to decifrarSenha. cifrarSenha builds the text that
 * decifrarSenha takes apart, so the prefix, key id, associated data and IV and tag sizes must
 * agree on both sides, or values already stored can no longer be read. Failures found here are
 * raised as ESenhaCifrada.
 */
#include "reinf/seguranca/CifraSenha.h"

#include <QProcessEnvironment>
#include <QSettings>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <memory>

namespace reinf {

namespace {

const QLatin1String Prefixo("aes256gcm:v1:");
constexpr int TamanhoChave = 32;
constexpr int TamanhoIV = 12;
constexpr int TamanhoTag = 16;
// Bound to the value as associated data: a value of this column only.
const QByteArray Contexto("dravo_nfe.parametros.senha_certificado");

const QString ComoCifrar = QStringLiteral(
    "cifre-a com \"reinf-xml cifrar-senha\" (chave da instalação em REINF_CHAVE_SENHAS ou em "
    "seguranca/chave_senhas do arquivo de REINF_CONFIG) e grave o valor cifrado em "
    "dravo_nfe.parametros.senha_certificado.");

struct LiberaCtx {
    void operator()(EVP_CIPHER_CTX *c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, LiberaCtx>;

// Wipes a buffer of key or password when it goes.
struct Limpo {
    // data() detaches when the bytes are shared, so the wipe never zeroes another QByteArray's
    // copy; it reaches the original bytes only while this object is their sole owner.
    QByteArray dados;
    ~Limpo() {
        if (!dados.isEmpty())
            OPENSSL_cleanse(dados.data(), size_t(dados.size()));
    }
};

// Hashes a fixed label plus the key and keeps the first 4 bytes, as 8 hex digits. Changing the
// label or the length would make decifrarSenha report existing values as made under another key.
QString idChave(const QByteArray &chave) {
    const QByteArray entrada = QByteArrayLiteral("reinf-chave-senhas:") + chave;
    unsigned char h[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char *>(entrada.constData()), size_t(entrada.size()), h);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(h), 4).toHex());
}

// OpenSSL receives the key as a bare pointer and reads 32 bytes from it, so a shorter array must
// be stopped here.
void exigirChave(const QByteArray &chave) {
    if (chave.size() != TamanhoChave)
        throw ESenhaCifrada(QStringLiteral("A chave das senhas da instalação deve ter 32 bytes."));
}

} // namespace

QByteArray chaveSenhasInstalacao() {
    const auto amb = QProcessEnvironment::systemEnvironment();
    Limpo texto{amb.value(QStringLiteral("REINF_CHAVE_SENHAS")).toLatin1()};
    // The ini file is consulted only when the variable is absent or blank; a malformed variable is
    // an error further down, not a reason to fall back.
    if (texto.dados.trimmed().isEmpty() && amb.contains(QStringLiteral("REINF_CONFIG"))) {
        QSettings cfg(amb.value(QStringLiteral("REINF_CONFIG")), QSettings::IniFormat);
        texto.dados = cfg.value(QStringLiteral("seguranca/chave_senhas")).toString().toLatin1();
    }
    texto.dados = texto.dados.trimmed();
    if (texto.dados.isEmpty())
        throw ESenhaCifrada(QStringLiteral(
            "A chave das senhas da instalação não foi informada: defina REINF_CHAVE_SENHAS ou a "
            "chave seguranca/chave_senhas do arquivo de REINF_CONFIG (32 bytes em base64, por "
            "exemplo de \"openssl rand -base64 32\")."));
    // Strict decoding: by default Qt skips characters outside the alphabet, which would hide a
    // typing error in the key.
    const auto decodificada =
        QByteArray::fromBase64Encoding(texto.dados, QByteArray::AbortOnBase64DecodingErrors);
    Limpo chave{decodificada.decoded};
    if (!decodificada || chave.dados.size() != TamanhoChave)
        throw ESenhaCifrada(QStringLiteral(
            "A chave das senhas da instalação é inválida: ela deve ser 32 bytes escritos em "
            "base64 (por exemplo de \"openssl rand -base64 32\")."));
    return chave.dados;
}

bool senhaEstaCifrada(const QString &pValor) {
    return pValor.trimmed().startsWith(Prefixo);
}

QString cifrarSenha(const QByteArray &pSenha, const QByteArray &pChave) {
    exigirChave(pChave);
    // GCM must not repeat an IV under the same key, so a failed random draw stops the encryption.
    unsigned char iv[TamanhoIV];
    if (RAND_bytes(iv, TamanhoIV) != 1)
        throw ESenhaCifrada(QStringLiteral("Não foi possível obter números aleatórios para "
                                           "cifrar a senha."));
    Ctx ctx(EVP_CIPHER_CTX_new());
    // Layout is IV, ciphertext, tag. GCM adds no padding, so an 8-byte password takes 12 + 8 + 16
    // = 36 bytes, or 48 base64 characters.
    QByteArray saida(TamanhoIV + pSenha.size() + TamanhoTag, '\0');
    auto *s = reinterpret_cast<unsigned char *>(saida.data());
    std::copy(iv, iv + TamanhoIV, s);
    int n = 0, fim = 0;
    // The order matters: cipher, IV length, key and IV, associated data (null output), password,
    // final, and the tag only after the final step. The second update overwrites n, which then
    // holds the ciphertext length.
    const bool ok =
        ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, TamanhoIV, nullptr) == 1 &&
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr,
                           reinterpret_cast<const unsigned char *>(pChave.constData()), iv) == 1 &&
        EVP_EncryptUpdate(ctx.get(), nullptr, &n,
                          reinterpret_cast<const unsigned char *>(Contexto.constData()),
                          int(Contexto.size())) == 1 &&
        EVP_EncryptUpdate(ctx.get(), s + TamanhoIV, &n,
                          reinterpret_cast<const unsigned char *>(pSenha.constData()),
                          int(pSenha.size())) == 1 &&
        EVP_EncryptFinal_ex(ctx.get(), s + TamanhoIV + n, &fim) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, TamanhoTag,
                            s + TamanhoIV + pSenha.size()) == 1;
    if (!ok)
        throw ESenhaCifrada(QStringLiteral("Não foi possível cifrar a senha do certificado."));
    return Prefixo + idChave(pChave) + QLatin1Char(':') + QString::fromLatin1(saida.toBase64());
}

QByteArray decifrarSenha(const QString &pValor, const QByteArray &pChave) {
    const QString valor = pValor.trimmed();
    // Comes before the key check, so an empty value needs no valid key.
    if (valor.isEmpty())
        return {};
    if (!senhaEstaCifrada(valor))
        throw ESenhaCifrada(
            QStringLiteral("A senha do certificado da empresa está gravada sem cifra e não é "
                           "usada: ") +
            ComoCifrar);
    exigirChave(pChave);
    const QString resto = valor.mid(Prefixo.size());
    // Neither hex digits nor base64 contain a colon, so the first one ends the key id.
    const qsizetype dois = resto.indexOf(QLatin1Char(':'));
    const QString corrompida =
        QStringLiteral("A senha do certificado gravada está corrompida (a cifra não confere) e "
                       "não pode ser lida: ") +
        ComoCifrar;
    if (dois < 0)
        throw ESenhaCifrada(corrompida);
    // Compared before decrypting, because a failed tag alone could not tell a wrong key from an
    // altered value.
    if (resto.left(dois) != idChave(pChave))
        throw ESenhaCifrada(QStringLiteral(
            "A senha do certificado foi cifrada com outra chave: a chave das senhas desta "
            "instalação (REINF_CHAVE_SENHAS ou seguranca/chave_senhas do arquivo de "
            "REINF_CONFIG) não é a que a cifrou."));
    const auto dec = QByteArray::fromBase64Encoding(resto.mid(dois + 1).toLatin1(),
                                                    QByteArray::AbortOnBase64DecodingErrors);
    // At least 12 + 16 = 28 bytes; exactly 28 is an encrypted empty password, and the check keeps
    // tamanho from going negative.
    if (!dec || dec.decoded.size() < TamanhoIV + TamanhoTag)
        throw ESenhaCifrada(corrompida);
    const QByteArray &d = dec.decoded;
    const auto *e = reinterpret_cast<const unsigned char *>(d.constData());
    const int tamanho = int(d.size()) - TamanhoIV - TamanhoTag;
    // At least one byte, so that an empty password still has a real output buffer.
    Limpo senha{QByteArray(qMax(tamanho, 1), '\0')};
    auto *s = reinterpret_cast<unsigned char *>(senha.dados.data());
    QByteArray tag = d.right(TamanhoTag);
    Ctx ctx(EVP_CIPHER_CTX_new());
    int n = 0, fim = 0;
    // The tag must be set before the final call, which is what verifies it. Until that returns 1,
    // the bytes in senha are unauthenticated and must not be used.
    const bool ok =
        ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, TamanhoIV, nullptr) == 1 &&
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr,
                           reinterpret_cast<const unsigned char *>(pChave.constData()), e) == 1 &&
        EVP_DecryptUpdate(ctx.get(), nullptr, &n,
                          reinterpret_cast<const unsigned char *>(Contexto.constData()),
                          int(Contexto.size())) == 1 &&
        EVP_DecryptUpdate(ctx.get(), s, &n, e + TamanhoIV, tamanho) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, TamanhoTag, tag.data()) == 1 &&
        EVP_DecryptFinal_ex(ctx.get(), s + n, &fim) == 1;
    if (!ok)
        throw ESenhaCifrada(corrompida);
    // A deep copy of exactly tamanho bytes: it drops the spare byte of an empty password and
    // leaves senha sole owner of its buffer, which is then wiped.
    QByteArray resultado(senha.dados.constData(), tamanho);
    return resultado;
}

QByteArray decifrarSenhaInstalacao(const QString &pValor) {
    if (pValor.trimmed().isEmpty())
        return {};
    // Decided before looking for the key, so an installation without one still gets the message
    // about the clear value. The empty key is never examined, since decifrarSenha raises first.
    if (!senhaEstaCifrada(pValor))
        return decifrarSenha(pValor, QByteArray()); // raises: the value is in clear
    Limpo chave{chaveSenhasInstalacao()};
    return decifrarSenha(pValor, chave.dados);
}

} // namespace reinf
