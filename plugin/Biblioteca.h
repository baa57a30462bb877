#pragma once
// The library's process-wide objects and the steps of its entry points.

#include <QJsonObject>
#include <QStringList>
#include <libpq-fe.h>

namespace reinf {

// At load: the windows and the data module (created as soon as the host has its
// QApplication; a host without one gets them at DBSync). Short date format of
// the library: "dd/MM/yyyy".
void inicializarBiblioteca();
// LibExit: frees the global objects in their order.
void finalizarBiblioteca();
bool bibliotecaInicializada();
// DBSync's steps on the host's connection.
void sincronizarBanco(PGconn *handle);
// The names of every automation command the library knows.
QStringList comandosAutomacao();
// One automation command; raises on failure.
QJsonObject executarAutomacao(const QJsonObject &comando);

// An error that reached an export (`exportacao` is its name): kept as the last
// error of the exports (the automation's "estado" gives it as "ultimoErro") and
// shown in the error dialog, or in a plain error box when the dialog cannot show
// it (no connection yet). Without windows (no QApplication, or the environment
// variable REINF_SEM_JANELAS set by a host that works unattended) it is only
// kept. Never raises.
void relatarErroExportacao(const char *exportacao, const QString &mensagem) noexcept;
QString ultimoErroExportacao();
// Test-only: when the environment variable REINF_TESTE_FALHA names an export
// ("DBSync", "Ex_F_ApuracaoReinf", "LibExit", "ReinfAutomacao"), that export
// raises an error at its start, so that a test sees that no exception reaches
// the host.
void falhaDeTeste(const char *exportacao);

} // namespace reinf
