#pragma once
// One of the project's programs or scripts run as a user would from the checkout: its exit
// code and everything it printed (standard output and error, interleaved).

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace reinf::teste {

// The checkout the tests run from (REINF_SOURCE_DIR).
inline QString fonte() {
    return qEnvironmentVariable("REINF_SOURCE_DIR");
}

struct Execucao {
    int codigo;    // exit code; -1 when the program crashed or did not finish in time
    QString saida; // standard output and error as printed
};

// Runs `programa` in the checkout. `ambiente` is added to the test's environment (an empty
// value removes the variable); `prazoMs` bounds the wait.
inline Execucao rodar(const QString &programa, const QStringList &args,
                      const QList<QPair<QString, QString>> &ambiente = {},
                      int prazoMs = 25 * 60 * 1000) {
    QProcess p;
    auto amb = QProcessEnvironment::systemEnvironment();
    for (const auto &[nome, valor] : ambiente) {
        if (valor.isEmpty())
            amb.remove(nome);
        else
            amb.insert(nome, valor);
    }
    p.setProcessEnvironment(amb);
    p.setWorkingDirectory(fonte());
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, args);
    const bool terminou = p.waitForFinished(prazoMs);
    if (!terminou) {
        p.kill();
        p.waitForFinished(10000);
    }
    return {terminou && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAll())};
}

// The same with the simulator's folder of its own (REINF_SIM_VAR), as the roads take it.
inline Execucao rodarComSimulador(const QString &programa, const QStringList &args,
                                  const QString &varSim) {
    if (varSim.isEmpty())
        return rodar(programa, args);
    return rodar(programa, args, {{QStringLiteral("REINF_SIM_VAR"), varSim}});
}

} // namespace reinf::teste
