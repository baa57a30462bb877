// reinf-xml cifrar-senha: the value of a certificate password to store in
// dravo_nfe.parametros.senha_certificado, encrypted under the installation's key.

#include "Subcomandos.h"

#include "reinf/seguranca/Certificado.h"
#include "reinf/seguranca/CifraSenha.h"
#include "reinf/seguranca/Cripto.h"

#include <openssl/crypto.h>

#include <cstdio>

namespace reinf::xmltool {

namespace {

int cifrar(const QStringList &args) {
    const TOpcoes o(args, {QStringLiteral("--pfx")});
    if (!o.posicionais().isEmpty())
        throw ErroUso{QStringLiteral("a senha nunca vem da linha de comando: use REINF_PFX_SENHA "
                                     "ou o terminal")};
    // The key first: no password is asked for when it cannot be encrypted.
    QByteArray chave = chaveSenhasInstalacao();
    const QString pfx = o.valor(QStringLiteral("--pfx"));
    QByteArray senha = senhaCertificado(pfx.isEmpty() ? QStringLiteral("a cifrar") : pfx);
    auto limpar = [&] {
        OPENSSL_cleanse(senha.data(), size_t(senha.size()));
        OPENSSL_cleanse(chave.data(), size_t(chave.size()));
    };
    try {
        // With the certificate at hand, a wrong password is told now and not at the
        // first send.
        if (!pfx.isEmpty()) {
            inicializarCripto();
            TCertificadoA1::carregar(pfx, senha, false);
        }
        const QString valor = cifrarSenha(senha, chave);
        limpar();
        std::printf("%s\n", qPrintable(valor));
    } catch (...) {
        limpar();
        throw;
    }
    return SaidaOk;
}

} // namespace

REINF_SUBCOMANDO(regCifrarSenha, QStringLiteral("cifrar-senha"),
                 QStringLiteral("cifrar-senha [--pfx ARQ.pfx]"),
                 QStringLiteral("cifra a senha do certificado com a chave da instalação "
                                "(REINF_CHAVE_SENHAS) para dravo_nfe.parametros"),
                 cifrar);

} // namespace reinf::xmltool
