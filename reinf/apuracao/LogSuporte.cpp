/*
 * Appends lines to a rotating text file and looks its settings up again for every line, so nothing
 * is cached here between calls. registrarLogSuporte filters by level, rotates and writes;
 * TRegistroAcao times a scope and calls it from its destructor, where it can still tell whether an
 * exception is unwinding. Both swallow their own exceptions, because one leaving a noexcept
 * function or a destructor would end the process.
 */
#include "reinf/apuracao/LogSuporte.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QSettings>

#include <exception>

namespace reinf {

namespace {

// A setting: the environment variable, else the key of the REINF_CONFIG file.
QString configuracao(const char *variavel, const char *chave) {
    // A variable that is set but blank counts as absent, so the file's key still applies.
    const auto amb = QProcessEnvironment::systemEnvironment();
    QString v = amb.value(QString::fromLatin1(variavel)).trimmed();
    if (v.isEmpty() && amb.contains(QStringLiteral("REINF_CONFIG"))) {
        const QSettings cfg(amb.value(QStringLiteral("REINF_CONFIG")), QSettings::IniFormat);
        v = cfg.value(QString::fromLatin1(chave)).toString().trimmed();
    }
    return v;
}

TNivelLog nivelInstalacao() {
    const QString n = configuracao("REINF_LOG_NIVEL", "log/nivel").toLower();
    if (n == u"erro")
        return TNivelLog::Erro;
    if (n == u"detalhe")
        return TNivelLog::Detalhe;
    // Unknown text and a missing setting both end up here.
    return TNivelLog::Info;
}

qint64 tamanhoMaximo() {
    bool ok = false;
    const qint64 t = configuracao("REINF_LOG_TAMANHO", "log/tamanho").toLongLong(&ok);
    // Text that is no number, zero and negative values all give the default.
    return ok && t > 0 ? t : 1048576;
}

constexpr int ArquivosGuardados = 5;

void rodar(const QString &arquivo) {
    // QFile::rename refuses an existing target, so the oldest copy goes first and the shift runs
    // downwards: .5 is removed, .4 becomes .5, then .3 becomes .4, until .1 is free for the
    // current file.
    QFile::remove(arquivo + QStringLiteral(".%1").arg(ArquivosGuardados));
    for (int i = ArquivosGuardados - 1; i >= 1; --i)
        QFile::rename(arquivo + QStringLiteral(".%1").arg(i),
                      arquivo + QStringLiteral(".%1").arg(i + 1));
    QFile::rename(arquivo, arquivo + QStringLiteral(".1"));
}

} // namespace

QString pastaLogSuporte() {
    return configuracao("REINF_LOG_PASTA", "log/pasta");
}

void registrarLogSuporte(TNivelLog nivel, const QString &linha) noexcept {
    try {
        const QString pasta = pastaLogSuporte();
        // A higher number is more detail: at Info (1) a Detalhe line (2) is dropped, while Erro
        // (0) passes at every level.
        if (pasta.isEmpty() || int(nivel) > int(nivelInstalacao()))
            return;
        if (!QDir().mkpath(pasta))
            return;
        const QString arquivo = QDir(pasta).filePath(QStringLiteral("reinf.log"));
        // Measured before the write, so a file can pass the limit by its last line; a missing file
        // has size 0.
        if (QFile(arquivo).size() >= tamanhoMaximo())
            rodar(arquivo);
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
            return;
        // Indexed by the value of TNivelLog: keep both in the same order.
        static const char *const nomes[] = {"ERRO", "INFO", "DETALHE"};
        QString texto = linha;
        texto.replace(QLatin1Char('\r'), QLatin1String(" | "))
            .replace(QLatin1Char('\n'), QLatin1String(" | "));
        // The text goes in last, since a later arg() would replace a "%1" inside it.
        f.write(QStringLiteral("%1 %2 pid=%3 %4\n")
                    .arg(QDateTime::currentDateTime().toString(Qt::ISODateWithMs),
                         QString::fromLatin1(nomes[int(nivel)]))
                    .arg(QCoreApplication::applicationPid())
                    .arg(texto)
                    .toUtf8());
    } catch (...) {
        // the action goes on without its line
    }
}

TRegistroAcao::TRegistroAcao(double pIdApuracao, const char *pAcao, double pIdEvento)
    : FIdApuracao(pIdApuracao), FAcao(pAcao), FIdEvento(pIdEvento),
      FExcecoes(std::uncaught_exceptions()) {
    FRelogio.start();
}

TRegistroAcao::~TRegistroAcao() {
    // Compared with the count at construction, so an action run while an older exception unwinds
    // is not a failure by itself: 1 then 1 is "ok", 0 then 1 is "erro".
    const bool falha = std::uncaught_exceptions() > FExcecoes || !FMotivo.isEmpty();
    try {
        QString alvo = QStringLiteral("apuração %1").arg(qint64(FIdApuracao));
        if (FIdEvento > 0)
            alvo += QStringLiteral(", evento %1").arg(qint64(FIdEvento));
        QString resultado = falha ? QStringLiteral("erro") : QStringLiteral("ok");
        if (falha && !FMotivo.isEmpty())
            resultado += QStringLiteral(": ") + FMotivo;
        registrarLogSuporte(falha ? TNivelLog::Erro : TNivelLog::Info,
                            QStringLiteral("%1: %2 %3 ms %4")
                                .arg(alvo, QString::fromUtf8(FAcao))
                                .arg(FRelogio.elapsed())
                                .arg(resultado));
    } catch (...) {
        // the action's outcome stands without its line
    }
}

} // namespace reinf
