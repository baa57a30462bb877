#pragma once
// The support log: one line per action on an assessment (derivation, closing, send,
// consultation, exclusion, reopening), whoever asked for it (a screen or the automation
// entry), with its time, duration and outcome, for a support person to read; the
// automation entry adds a line per command. Written only where the installation says:
//   REINF_LOG_PASTA or key log/pasta of the REINF_CONFIG file: the folder (no folder:
//     no log); the file is reinf.log there;
//   REINF_LOG_NIVEL or key log/nivel: "erro" (failures only), "info" (every action that
//     changes something; the default) or "detalhe" (the reading commands too);
//   REINF_LOG_TAMANHO or key log/tamanho: bytes after which the file is rotated
//     (reinf.log.1 … reinf.log.5 kept; default 1048576).
// A line holds the command, the assessment's ids, the duration and the outcome's text:
// never a command's other fields, a password or a certificate.

#include <QElapsedTimer>
#include <QString>

namespace reinf {

enum class TNivelLog { Erro = 0, Info = 1, Detalhe = 2 };

// Writes one line when the installation's level takes `nivel`. Never raises: a log that
// cannot be written loses the line, never the action.
void registrarLogSuporte(TNivelLog nivel, const QString &linha) noexcept;

// The folder of the log ("" when there is none).
QString pastaLogSuporte();

// One action of the assessment object in the log: timed from its construction, its line
// written when it goes out of scope, "ok" or, when an exception leaves the action, "erro"
// with the reason given to falhou() (when the action caught it to say more).
//   apuração 12: envio 1834 ms ok
//   apuração 12, evento 345: consulta 120 ms erro: ...
class TRegistroAcao {
public:
    TRegistroAcao(double pIdApuracao, const char *pAcao, double pIdEvento = 0);
    ~TRegistroAcao();
    TRegistroAcao(const TRegistroAcao &) = delete;
    TRegistroAcao &operator=(const TRegistroAcao &) = delete;
    // The reason of a failure, written instead of a bare "erro".
    void falhou(const QString &pMotivo) { FMotivo = pMotivo; }

private:
    double FIdApuracao;
    const char *FAcao;
    double FIdEvento;
    int FExcecoes;
    QString FMotivo;
    QElapsedTimer FRelogio;
};

} // namespace reinf
