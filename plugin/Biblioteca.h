#pragma once
// The library's process-wide objects and the steps of its entry points.

#include <QJsonObject>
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
// One automation command; raises on failure.
QJsonObject executarAutomacao(const QJsonObject &comando);

} // namespace reinf
