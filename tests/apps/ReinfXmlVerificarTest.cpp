// reinf-xml verificar as a user reads it: every failure said in Portuguese (the signature
// library's and OpenSSL's reasons translated), with the documented exit code.

#include "tests/support/ProcessoTeste.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using reinf::teste::Execucao;
using reinf::teste::fonte;
using reinf::teste::rodar;

namespace {

// The build folder comes from REINF_BUILD_DIR. When it is unset the path becomes /bin/reinf-xml,
// so the variable must be set before the test runs.
QString programa() {
    return qEnvironmentVariable("REINF_BUILD_DIR") + "/bin/reinf-xml";
}
QString certs(const QString &arquivo) {
    return fonte() + "/.var/certs/" + arquivo;
}

// An unreadable file gives an empty array, just like an empty file. The test therefore asserts on
// what it read, as it does with the password.
QByteArray ler(const QString &arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// The ASSERT ends this helper only; the calling test goes on after it.
void gravar(const QString &arquivo, const QByteArray &dados) {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dados);
}

TEST(ReinfXmlVerificar, FalhasDitasEmPortugues) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The script runs only when the pfx is absent. Its result is not looked at here; a missing
    // password file shows up in the assertion on senha.
    if (!QFile::exists(certs("contribuinte.pfx")))
        rodar(fonte() + "/scripts/certs.sh", {});
    const QString senha = QString::fromUtf8(ler(certs("contribuinte.senha"))).trimmed();
    ASSERT_FALSE(senha.isEmpty());
    const QString evento = dir.filePath("evento.xml");
    // The password travels in the environment of the child process, not among its arguments.
    const Execucao gerado = rodar(programa(),
                                  {"gerar", fonte() + "/examples/ini/R-2010.ini", "--pfx",
                                   certs("contribuinte.pfx"), "-o", evento},
                                  {{"REINF_PFX_SENHA", senha}}, 120000);
    ASSERT_EQ(gerado.codigo, 0) << gerado.saida.toStdString();
    const QByteArray xml = ler(evento);

    // The signed content changed after signing.
    QByteArray alterado = xml;
    // The amount is read from the generated document, so the replacement below matches its exact
    // text whatever the example holds. The signature itself stays untouched and no longer agrees
    // with the content.
    const QRegularExpression valor("<vlrBruto>([^<]*)</vlrBruto>");
    const QString original = valor.match(QString::fromUtf8(xml)).captured(1);
    ASSERT_FALSE(original.isEmpty());
    alterado.replace(("<vlrBruto>" + original + "</vlrBruto>").toUtf8(),
                     "<vlrBruto>999999,99</vlrBruto>");
    gravar(dir.filePath("alterado.xml"), alterado);
    // The signature taken out.
    QString semAssinatura = QString::fromUtf8(xml);
    // The class [ >] keeps the match from starting at longer names such as SignatureValue. The dot
    // has to cross line breaks, because the element may span several lines.
    semAssinatura.remove(QRegularExpression("<Signature[ >].*</Signature>",
                                            QRegularExpression::DotMatchesEverythingOption));
    // Had the pattern matched nothing, the "sem assinatura" case would be verifying the signed
    // document.
    ASSERT_NE(semAssinatura.toUtf8(), xml);
    gravar(dir.filePath("sem-assinatura.xml"), semAssinatura.toUtf8());

    const struct {
        const char *nome;
        QStringList args;
        int codigo;
        const char *texto;
    } casos[] = {
        {"válida", {"verificar", evento, "--ca", certs("ca.pem")}, 0, "assinatura válida"},
        // an authority that did not issue the signer's certificate
        {"cadeia não confiável",
         {"verificar", evento, "--ca", certs("servidor.pem")},
         1,
         "o certificado do signatário não foi emitido pela autoridade informada"},
        {"conteúdo alterado",
         {"verificar", dir.filePath("alterado.xml"), "--ca", certs("ca.pem")},
         1,
         "o conteúdo assinado foi alterado"},
        {"sem assinatura",
         {"verificar", dir.filePath("sem-assinatura.xml"), "--ca", certs("ca.pem")},
         1,
         "O documento não tem assinatura."},
        // a certificate that is not the signer's
        {"certificado de outro",
         {"verificar", evento, "--cert", certs("servidor.pem")},
         1,
         "Assinatura inválida"},
    };
    // The word boundaries let the Portuguese words through: "certificado" does not match
    // "certificate", nor "erro" "error". One listed English word in the output is enough to fail a
    // case.
    const QRegularExpression ingles(
        "\\b(unable|failed|failure|error|certificate|verify|invalid|not found|issuer|signature)\\b",
        QRegularExpression::CaseInsensitiveOption);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const Execucao r = rodar(programa(), c.args, {}, 120000);
        EXPECT_EQ(r.codigo, c.codigo) << r.saida.toStdString();
        EXPECT_TRUE(r.saida.contains(QString::fromUtf8(c.texto))) << r.saida.toStdString();
        // paths are the user's own: only the program's words are looked at
        QString palavras = r.saida;
        // Only the two folder prefixes go; file names such as servidor.pem stay in the text that
        // is searched.
        palavras.remove(dir.path()).remove(fonte());
        EXPECT_FALSE(palavras.contains(ingles)) << r.saida.toStdString();
        EXPECT_FALSE(r.saida.contains(senha));
    }
}

} // namespace
