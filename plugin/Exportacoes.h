#pragma once
// The operations libreinf.so exports to its host (C linkage).
//
// Calling order required of the host: load the library, DBSync with a
// connection that is open and logged in, then any number of Ex_F_ApuracaoReinf,
// then LibExit once before unloading. The host writes its connection parameters
// into dravo.dravo_session ("*BDE*LANGUAGE", "*BDE*DEFAULT COMPANY", …) on that
// connection before DBSync; DBSync consumes them.
//
// No C++ exception leaves an export: an error is shown in the library's error
// dialog (or a plain error box before the connection works) and kept as the
// last error, which the automation command {"comando":"estado"} gives as
// "ultimoErro"; ReinfAutomacao answers it as {"ok": false, "erro": "..."}.
// Test-only: the environment variable REINF_TESTE_FALHA set to the name of an
// export makes that export fail at its start.
//
// Automation (work without windows): ReinfAutomacao takes one command as a JSON
// object and answers one JSON object; see docs/automacao.md. The answer is
// allocated by the library and freed with ReinfLiberar.

#include <libpq-fe.h>

extern "C" {

__attribute__((visibility("default"))) void DBSync(void *aplicacao, PGconn *handle);
__attribute__((visibility("default"))) void LibExit(void);
// Opens the "Apuração REINF" list screen. Modal: refused with a warning when the
// server's clock is more than three hours from the local one, else shown until
// closed. Not modal: shown without the clock check; it stays open after the call
// while the host's event loop runs.
__attribute__((visibility("default"))) void Ex_F_ApuracaoReinf(void *aplicacao, bool modal);

// Returns 0 when the command succeeded, 1 when it failed (the answer then
// holds {"ok": false, "erro": "..."}), 2 when no answer could be made.
__attribute__((visibility("default"))) int ReinfAutomacao(const char *comandoJson,
                                                          char **respostaJson);
__attribute__((visibility("default"))) void ReinfLiberar(char *resposta);
}
