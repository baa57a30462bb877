#pragma once
// The operations libreinf.so exports to its host (C linkage).
//
// Calling order required of the host: load the library, DBSync with a
// connection that is open and logged in, then any number of Ex_F_ApuracaoReinf,
// then LibExit once before unloading. The host writes its connection parameters
// into dravo.dravo_session ("*BDE*LANGUAGE", "*BDE*DEFAULT COMPANY", …) on that
// connection before DBSync; DBSync consumes them.
//
// Errors of DBSync are raised to the host as C++ exceptions derived from
// std::exception.
//
// Automation (work without windows): ReinfAutomacao takes one command as a JSON
// object and answers one JSON object; see docs/automacao.md. The answer is
// allocated by the library and freed with ReinfLiberar.

#include <libpq-fe.h>

extern "C" {

__attribute__((visibility("default"))) void DBSync(void *aplicacao, PGconn *handle);
__attribute__((visibility("default"))) void LibExit(void);

// Returns 0 when the command succeeded, 1 when it failed (the answer then
// holds {"ok": false, "erro": "..."}).
__attribute__((visibility("default"))) int ReinfAutomacao(const char *comandoJson,
                                                          char **respostaJson);
__attribute__((visibility("default"))) void ReinfLiberar(char *resposta);
}
