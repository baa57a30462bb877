#pragma once
// What the tests that talk to a receita-sim stand on: the source tree, the test
// certificates (made by scripts/certs.sh when missing), the demo month loaded by
// db/demo/carregar.sh, and a simulator of the test's own on loopback HTTPS whose
// control file lives in the test's temporary folder.
//
// Header-only: the programs that include it link receita_sim_core and define
// REINF_SOURCE_DIR_PADRAO (the reinf_testsimulador target gives both). It brings
// GoogleTest, QFile, QProcess, QTemporaryDir and the simulator's declarations.

#include "apps/receita-sim/SimuladorReceita.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace reinf::teste {

// The source tree: REINF_SOURCE_DIR, else the one the program was built from.
inline QString fonte() {
    const QByteArray d = qgetenv("REINF_SOURCE_DIR");
    return d.isEmpty() ? QStringLiteral(REINF_SOURCE_DIR_PADRAO) : QString::fromLocal8Bit(d);
}
// A file of the test certificates.
inline QString certs(const QString &arquivo) {
    return fonte() + QStringLiteral("/.var/certs/") + arquivo;
}
// The test A1 certificate's password.
inline QByteArray senhaTeste() {
    QFile f(certs(QStringLiteral("contribuinte.senha")));
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
}

// The test certificates (made when missing), and the CA and schemas the
// transmitter reads.
inline void prepararCertificados() {
    if (!QFile::exists(certs(QStringLiteral("contribuinte.pfx")))) {
        QProcess p;
        p.start(fonte() + QStringLiteral("/scripts/certs.sh"), {});
        EXPECT_TRUE(p.waitForFinished(120000)) << "scripts/certs.sh did not end";
    }
    qputenv("REINF_CA_BUNDLE", QFile::encodeName(certs(QStringLiteral("ca.pem"))));
    qputenv("REINF_SCHEMAS", QFile::encodeName(fonte() + QStringLiteral("/schemas/reinf")));
}

// Loads the demo month `mes` (YYYY-MM) into the database of `conninfo`; a loader
// that fails fails the test with its output.
inline void carregarMesDemo(const QString &conninfo, const QString &mes, int esperaMs = 300000) {
    QProcess carga;
    carga.setProcessChannelMode(QProcess::MergedChannels);
    carga.start(fonte() + QStringLiteral("/db/demo/carregar.sh"),
                {conninfo, QStringLiteral("--month"), mes});
    ASSERT_TRUE(carga.waitForFinished(esperaMs));
    ASSERT_EQ(carga.exitCode(), 0) << carga.readAll().toStdString();
}

// Writes the simulator's control file in `pasta` (faults, refusals, delays).
inline void controlarSimulador(const QTemporaryDir &pasta, const QString &texto) {
    QFile f(pasta.filePath(QStringLiteral("controle.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto.toUtf8());
}

// A simulator's configuration on the test CA and schemas, with its control file
// in `pasta` (see controlarSimulador).
inline receita_sim::TConfiguracaoSimulador configuracaoSimulador(const QTemporaryDir &pasta) {
    receita_sim::TConfiguracaoSimulador conf;
    conf.ArquivoCA = certs(QStringLiteral("ca.pem"));
    conf.PastaSchemas = fonte() + QStringLiteral("/schemas/reinf");
    conf.ArquivoControle = pasta.filePath(QStringLiteral("controle.ini"));
    return conf;
}

// A simulator of `conf` with the test server certificate, not started yet.
inline std::unique_ptr<receita_sim::TServidorSimulador>
novoSimulador(const receita_sim::TConfiguracaoSimulador &conf) {
    return std::make_unique<receita_sim::TServidorSimulador>(
        conf, certs(QStringLiteral("servidor.pem")), certs(QStringLiteral("servidor.key")));
}

// A simulator of `conf` started on `porta` (0: a free one): the port, 0 when it did
// not start.
inline int iniciarSimulador(std::unique_ptr<receita_sim::TServidorSimulador> &servidor,
                            const receita_sim::TConfiguracaoSimulador &conf, int porta = 0) {
    servidor = novoSimulador(conf);
    return servidor->iniciar(porta);
}

} // namespace reinf::teste
