/*
 * Builds what the tests stand on: paths in the source tree, example texts, a configured component
 * and child processes with a controlled environment. Paths start from raiz(), so one variable or
 * the working directory decides where files are sought. componente() goes through pastaCerts(), so
 * the first one built may run the certificate script before the password is read. Missing files
 * and a failing script throw, while executar() reports failure as -1.
 */
#include "Apoio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <cstdlib>
#include <stdexcept>

namespace reinf::teste {

QString raiz() {
    const QString r = qEnvironmentVariable("REINF_SOURCE_DIR");
    return r.isEmpty() ? QDir::currentPath() : r;
}

QString pastaCerts() {
    const QString pasta = raiz() + QStringLiteral("/.var/certs");
    // Two files stand for the whole set: if either is missing the script runs, and the call blocks
    // until it ends.
    if (!QFileInfo::exists(pasta + QStringLiteral("/contribuinte.pfx")) ||
        !QFileInfo::exists(pasta + QStringLiteral("/expirado.pfx"))) {
        const QByteArray cmd = QFile::encodeName(raiz() + QStringLiteral("/scripts/certs.sh"));
        if (std::system(cmd.constData()) != 0)
            throw std::runtime_error("scripts/certs.sh failed");
    }
    return pasta;
}

QString pastaSchemas() {
    return raiz() + QStringLiteral("/schemas/reinf");
}

QString exemploIni(const QString &codigo) {
    QFile f(raiz() + QStringLiteral("/examples/ini/") + codigo + QStringLiteral(".ini"));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing example " + codigo.toStdString());
    return QString::fromUtf8(f.readAll());
}

QByteArray senhaTeste() {
    QFile f(pastaCerts() + QStringLiteral("/contribuinte.senha"));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing test password file");
    return f.readLine().trimmed();
}

std::unique_ptr<TComponenteReinf> componente(TVersaoReinf versao, TTipoAmbiente ambiente) {
    auto c = std::make_unique<TComponenteReinf>();
    c->Configuracoes.Geral.VersaoDF = versao;
    c->Configuracoes.Geral.ExibirErroSchema = true;
    c->Configuracoes.WebServices.Ambiente = ambiente;
    c->Configuracoes.Arquivos.PathSchemas = pastaSchemas();
    c->Configuracoes.Certificados.ArquivoPFX = pastaCerts() + QStringLiteral("/contribuinte.pfx");
    c->Configuracoes.Certificados.setSenha(senhaTeste());
    return c;
}

int executar(const QString &programa, const QStringList &args, QByteArray *saida,
             const QByteArray &senhaAmbiente) {
    QProcess p;
    auto env = QProcessEnvironment::systemEnvironment();
    // The inherited password is dropped so that senhaAmbiente alone decides: a null array leaves
    // the variable unset, an empty non-null one still sets it.
    env.remove(QStringLiteral("REINF_PFX_SENHA"));
    if (!senhaAmbiente.isNull())
        env.insert(QStringLiteral("REINF_PFX_SENHA"), QString::fromUtf8(senhaAmbiente));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    // A program that asks for input meets end of file instead of waiting.
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(programa, args);
    // A program that cannot start or outlasts 60 seconds gives -1 and leaves saida untouched.
    if (!p.waitForFinished(60000))
        return -1;
    if (saida)
        *saida = p.readAll();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace reinf::teste
