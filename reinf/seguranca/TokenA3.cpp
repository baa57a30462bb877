#include "reinf/seguranca/TokenA3.h"

#include "reinf/seguranca/Cripto.h"

#include <QFileInfo>
#include <QMap>
#include <QTimeZone>
#include <libp11.h>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>

namespace reinf {

namespace {

// PKCS#11 return values that libp11 leaves as the reason of its OpenSSL error.
constexpr unsigned long CkrPinIncorrect = 0xA0;
constexpr unsigned long CkrPinLocked = 0xA4;
constexpr unsigned long CkrPinLenRange = 0xA2;
constexpr unsigned long CkrPinInvalid = 0xA1;

QString texto(const char *s) {
    return s ? QString::fromUtf8(s).trimmed() : QString();
}

QString hex(const unsigned char *id, size_t n) {
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(id), static_cast<qsizetype>(n)).toHex());
}

QString cnDe(X509 *x) {
    if (!x)
        return {};
    X509_NAME *nome = X509_get_subject_name(x);
    const int i = X509_NAME_get_index_by_NID(nome, NID_commonName, -1);
    if (i < 0)
        return {};
    unsigned char *utf8 = nullptr;
    const int n =
        ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(X509_NAME_get_entry(nome, i)));
    if (n < 0)
        return {};
    const QString r = QString::fromUtf8(reinterpret_cast<const char *>(utf8), n);
    OPENSSL_free(utf8);
    return r;
}

QDateTime validade(X509 *x) {
    struct tm tm {};
    const ASN1_TIME *t = x ? X509_get0_notAfter(x) : nullptr;
    if (!t || ASN1_TIME_to_tm(t, &tm) != 1)
        return {};
    return QDateTime(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday),
                     QTime(tm.tm_hour, tm.tm_min, tm.tm_sec), QTimeZone::utc());
}

TEstadoPinToken estadoDe(const PKCS11_TOKEN *t) {
    TEstadoPinToken e;
    if (t) {
        e.ContagemBaixa = t->userPinCountLow;
        e.UltimaTentativa = t->userPinFinalTry;
        e.Bloqueado = t->userPinLocked;
    }
    return e;
}

// xmlsec takes an RSA key as a private one only when it sees its private exponent,
// which a token never gives. A placeholder exponent marks the token's key private;
// its operations stay the token's (libp11's RSA method, which makes every private
// operation inside the token and never reads it), and OpenSSL keeps such a key on
// that method (a key of a foreign method is never handed to a provider).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
void marcarChavePrivada(EVP_PKEY *chave) {
    RSA *rsa = EVP_PKEY_get1_RSA(chave);
    if (!rsa)
        return;
    const BIGNUM *d = nullptr;
    RSA_get0_key(rsa, nullptr, nullptr, &d);
    if (!d && RSA_test_flags(rsa, RSA_FLAG_EXT_PKEY)) {
        BIGNUM *marca = BN_new();
        if (marca && BN_one(marca) && RSA_set0_key(rsa, nullptr, nullptr, marca) == 1)
            marca = nullptr;
        BN_free(marca);
    }
    RSA_free(rsa);
    ERR_clear_error();
}
#pragma GCC diagnostic pop

} // namespace

// Set when the process exits. A module's own static objects are destroyed at exit
// before the objects of the program that still hold its sessions (the module was
// loaded later); closing a session then would call into a module already gone, so
// at exit the sessions are left to the end of the process.
namespace {
std::atomic<bool> GSaindo{false};

void aoSair() {
    GSaindo = true;
}
} // namespace

// One loaded PKCS#11 module with its slots. A module is initialised once per
// process (C_Finalize ends every session of it), so every user of the module
// shares this object; its slot list is refreshed in place, never enumerated twice.
class TSessaoToken {
public:
    explicit TSessaoToken(const QString &modulo) : FModulo(modulo) {
        FCtx = PKCS11_CTX_new();
        if (!FCtx)
            throw ETokenAusenteException(QStringLiteral("Não foi possível iniciar o PKCS#11."));
        const QByteArray caminho = QFile::encodeName(modulo);
        if (PKCS11_CTX_load(FCtx, caminho.constData()) < 0) {
            ERR_clear_error();
            PKCS11_CTX_free(FCtx);
            FCtx = nullptr;
            throw ETokenAusenteException(
                QStringLiteral("Não foi possível carregar o módulo PKCS#11 do token %1: confira se "
                               "o programa do fabricante do token está instalado.")
                    .arg(modulo));
        }
        // Registered after each load of the module (a module unloaded and loaded again
        // registers its exit anew): told before the module's own exit.
        std::atexit(aoSair);
        if (PKCS11_enumerate_slots(FCtx, &FSlots, &FQuantidade) < 0) {
            ERR_clear_error();
            FSlots = nullptr;
            FQuantidade = 0;
        }
    }
    ~TSessaoToken() {
        if (GSaindo)
            return;
        if (FSlots)
            PKCS11_release_all_slots(FCtx, FSlots, FQuantidade);
        if (FCtx) {
            PKCS11_CTX_unload(FCtx);
            PKCS11_CTX_free(FCtx);
        }
    }
    TSessaoToken(const TSessaoToken &) = delete;
    TSessaoToken &operator=(const TSessaoToken &) = delete;

    std::mutex Trava;
    const QString &modulo() const { return FModulo; }

    // A fresh look at the slots and their tokens (flags included). The slots are read
    // again only while no token of the module is logged in: releasing them ends their
    // sessions, and a logged-in token's key is in use.
    void atualizar() {
        for (unsigned i = 0; i < FQuantidade; ++i) {
            int logado = 0;
            if (FSlots[i].token && PKCS11_is_logged_in(&FSlots[i], 0, &logado) == 0 && logado)
                return;
        }
        ERR_clear_error();
        if (FSlots)
            PKCS11_release_all_slots(FCtx, FSlots, FQuantidade);
        FSlots = nullptr;
        FQuantidade = 0;
        if (PKCS11_enumerate_slots(FCtx, &FSlots, &FQuantidade) < 0) {
            ERR_clear_error();
            FSlots = nullptr;
            FQuantidade = 0;
        }
    }

    // The slot holding the token whose label or serial is `token`, or null.
    PKCS11_SLOT *slot(const QString &token) {
        for (unsigned i = 0; i < FQuantidade; ++i) {
            PKCS11_TOKEN *t = FSlots[i].token;
            if (!t || !t->initialized)
                continue;
            if (token.isEmpty() || texto(t->label) == token.trimmed() ||
                texto(t->serialnr) == token.trimmed())
                return &FSlots[i];
        }
        return nullptr;
    }
    QList<PKCS11_SLOT *> slotsComToken() {
        QList<PKCS11_SLOT *> r;
        for (unsigned i = 0; i < FQuantidade; ++i)
            if (FSlots[i].token && FSlots[i].token->initialized)
                r.append(&FSlots[i]);
        return r;
    }

private:
    QString FModulo;
    PKCS11_CTX *FCtx = nullptr;
    PKCS11_SLOT *FSlots = nullptr;
    unsigned int FQuantidade = 0;
};

namespace {

std::mutex travaModulos;
std::map<QString, std::weak_ptr<TSessaoToken>> modulos;

std::shared_ptr<TSessaoToken> modulo(const QString &caminho) {
    if (caminho.isEmpty())
        throw ETokenAusenteException(
            QStringLiteral("Nenhum módulo PKCS#11 do token informado (certificado A3)."));
    const QString chave = QFileInfo(caminho).absoluteFilePath();
    if (!QFileInfo(chave).isFile())
        throw ETokenAusenteException(
            QStringLiteral("Módulo PKCS#11 do token não encontrado: %1").arg(caminho));
    std::lock_guard t(travaModulos);
    if (auto s = modulos[chave].lock())
        return s;
    auto s = std::make_shared<TSessaoToken>(chave);
    modulos[chave] = s;
    return s;
}

QList<TChaveToken> certificadosDo(PKCS11_TOKEN *t) {
    QList<TChaveToken> r;
    PKCS11_CERT *certs = nullptr;
    unsigned int n = 0;
    if (PKCS11_enumerate_certs(t, &certs, &n) < 0) {
        ERR_clear_error();
        return r;
    }
    for (unsigned i = 0; i < n; ++i)
        r.append({hex(certs[i].id, certs[i].id_len), texto(certs[i].label), cnDe(certs[i].x509),
                  validade(certs[i].x509)});
    return r;
}

} // namespace

QString descricaoToken(const TTokenA3Conf &conf) {
    return QStringLiteral("\"%1\"").arg(conf.Token.trimmed());
}

QList<TInfoToken> listarTokens(const QString &caminho) {
    inicializarCripto();
    auto m = modulo(caminho);
    std::lock_guard t(m->Trava);
    m->atualizar();
    QList<TInfoToken> r;
    for (PKCS11_SLOT *s : m->slotsComToken()) {
        TInfoToken i;
        i.Rotulo = texto(s->token->label);
        i.Serial = texto(s->token->serialnr);
        i.Fabricante = texto(s->token->manufacturer);
        i.Modelo = texto(s->token->model);
        i.Pin = estadoDe(s->token);
        i.Certificados = certificadosDo(s->token);
        r.append(i);
    }
    return r;
}

int tentativasRestantes(const TTokenA3Conf &conf, const TEstadoPinToken &estado) {
    if (estado.Bloqueado)
        return 0;
    // Without "count low" the token had no wrong PIN since its last right one
    // (entered here or in its maker's tool); with it, at least one.
    const int erros = estado.ContagemBaixa ? std::max(conf.ErrosPin, 1) : 0;
    int restantes = std::max(conf.TentativasPin - erros, 0);
    if (estado.UltimaTentativa)
        restantes = std::min(restantes, 1);
    return restantes;
}

TChaveTokenAberta abrirChaveToken(const TTokenA3Conf &conf, const QByteArray &pin) {
    inicializarCripto();
    ERR_clear_error();
    auto m = modulo(conf.Modulo);
    std::lock_guard trava(m->Trava);
    m->atualizar();
    PKCS11_SLOT *slot = m->slot(conf.Token);
    if (!slot)
        throw ETokenAusenteException(
            QStringLiteral("O token %1 não está conectado (módulo %2): conecte o token do "
                           "certificado digital e tente de novo.")
                .arg(descricaoToken(conf), conf.Modulo));
    PKCS11_TOKEN *token = slot->token;

    int logado = 0;
    if (PKCS11_is_logged_in(slot, 0, &logado) < 0) {
        ERR_clear_error();
        logado = 0;
    }
    if (!logado) {
        const TEstadoPinToken estado = estadoDe(token);
        const int restantes = tentativasRestantes(conf, estado);
        const int erros = estado.ContagemBaixa ? std::max(conf.ErrosPin, 1) : 0;
        if (restantes <= 0)
            throw EPinTokenException(
                QStringLiteral("O PIN do token %1 está bloqueado. Desbloqueie o token com o PUK "
                               "na ferramenta do fabricante ou na autoridade certificadora.")
                    .arg(descricaoToken(conf)),
                erros, 0, false);
        if (restantes == 1)
            throw EPinTokenException(
                QStringLiteral("O token %1 aceita só mais uma tentativa de PIN antes de ser "
                               "bloqueado: o PIN não foi tentado. Confira o PIN e digite-o na "
                               "ferramenta do fabricante do token; depois de um PIN certo, as "
                               "tentativas voltam ao total e o envio pode ser feito.")
                    .arg(descricaoToken(conf)),
                erros, 1, false);
        if (pin.isEmpty())
            throw EPinTokenException(
                QStringLiteral("O PIN do token %1 não foi informado.").arg(descricaoToken(conf)),
                erros, restantes, false);
        QByteArray p = pin;
        p.detach();
        const int rc = PKCS11_login(slot, 0, p.constData());
        OPENSSL_cleanse(p.data(), static_cast<size_t>(p.size()));
        if (rc < 0) {
            const unsigned long motivo = ERR_GET_REASON(ERR_peek_last_error());
            ERR_clear_error();
            m->atualizar();
            slot = m->slot(conf.Token);
            if (!slot)
                throw ETokenAusenteException(
                    QStringLiteral("O token %1 foi retirado durante o uso: conecte-o e tente de "
                                   "novo.")
                        .arg(descricaoToken(conf)));
            const TEstadoPinToken depois = estadoDe(slot->token);
            if (motivo == CkrPinLocked || depois.Bloqueado)
                throw EPinTokenException(
                    QStringLiteral("O PIN do token %1 está bloqueado. Desbloqueie o token com o "
                                   "PUK na ferramenta do fabricante ou na autoridade "
                                   "certificadora.")
                        .arg(descricaoToken(conf)),
                    erros + 1, 0, true);
            if (motivo == CkrPinIncorrect || motivo == CkrPinInvalid || motivo == CkrPinLenRange) {
                TTokenA3Conf c = conf;
                c.ErrosPin = erros + 1;
                TEstadoPinToken e = depois;
                e.ContagemBaixa = true;
                const int sobra = tentativasRestantes(c, e);
                throw EPinTokenException(
                    QStringLiteral("PIN incorreto para o token %1. %2")
                        .arg(descricaoToken(conf),
                             sobra <= 1
                                 ? QStringLiteral("Resta só uma tentativa antes do bloqueio do "
                                                  "token: o sistema não tentará outro PIN. "
                                                  "Confira o PIN na ferramenta do fabricante.")
                                 : QStringLiteral("Restam %1 tentativas antes do bloqueio do "
                                                  "token.")
                                       .arg(sobra)),
                    erros + 1, sobra, true);
            }
            throw ECertificadoReinfException(
                QStringLiteral("O token %1 recusou a entrada do PIN (código PKCS#11 0x%2).")
                    .arg(descricaoToken(conf))
                    .arg(motivo, 0, 16));
        }
    }

    // The key and the certificate of the id asked (or the only certificate).
    PKCS11_CERT *certs = nullptr;
    unsigned int nCerts = 0;
    if (PKCS11_enumerate_certs(token, &certs, &nCerts) < 0) {
        ERR_clear_error();
        nCerts = 0;
    }
    const QString id = conf.IdChave.trimmed().toLower();
    PKCS11_CERT *cert = nullptr;
    for (unsigned i = 0; i < nCerts; ++i)
        if ((id.isEmpty() && nCerts == 1) || hex(certs[i].id, certs[i].id_len) == id)
            cert = &certs[i];
    if (!cert || !cert->x509)
        throw ECertificadoReinfException(
            QStringLiteral("O token %1 não tem o certificado de id %2.")
                .arg(descricaoToken(conf), conf.IdChave));
    PKCS11_KEY *chaves = nullptr;
    unsigned int nChaves = 0;
    if (PKCS11_enumerate_keys(token, &chaves, &nChaves) < 0) {
        ERR_clear_error();
        nChaves = 0;
    }
    PKCS11_KEY *chave = nullptr;
    for (unsigned i = 0; i < nChaves; ++i)
        if (chaves[i].isPrivate && chaves[i].id_len == cert->id_len &&
            std::equal(chaves[i].id, chaves[i].id + chaves[i].id_len, cert->id))
            chave = &chaves[i];
    if (!chave)
        throw ECertificadoReinfException(
            QStringLiteral("O token %1 não tem a chave privada do certificado de id %2.")
                .arg(descricaoToken(conf), hex(cert->id, cert->id_len)));
    TChaveTokenAberta r;
    r.Chave = PKCS11_get_private_key(chave);
    if (!r.Chave) {
        ERR_clear_error();
        throw ECertificadoReinfException(
            QStringLiteral("Não foi possível usar a chave privada do token %1.")
                .arg(descricaoToken(conf)));
    }
    marcarChavePrivada(r.Chave);
    r.Certificado = X509_dup(cert->x509);
    r.Sessao = m;
    return r;
}

} // namespace reinf
