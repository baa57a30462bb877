#pragma once
// A simulator of the Receita Federal's EFD-Reinf service, for the tests and
// the demo: the service (RegrasServico.h: validation, rules and answers over
// the state of EstadoServico.h), its HTTPS server (ServidorSimulador.h) and
// the control file of delays and faults (FalhasSimulador.h).

#include "apps/receita-sim/RegrasServico.h"
#include "apps/receita-sim/ServidorSimulador.h"
#include "apps/receita-sim/TiposSimulador.h"
