#!/usr/bin/env bash
# The simulator of the Receita's EFD-Reinf service (receita-sim) on loopback HTTPS.
#   sim.sh start   start it (makes the test certificates when missing); idempotent
#   sim.sh stop    stop it
#   sim.sh url     print its base URL
#   sim.sh ini     print the service table that points at it (put it in a file
#                  named by REINF_SERVICOS; the client also needs
#                  REINF_CA_BUNDLE=.var/certs/ca.pem)
#   sim.sh aceitos one line per event it accepted, in the order received:
#                  contributor, kind, event id, receipt (tab-separated); works
#                  whether it runs or not
#   sim.sh limpar  stop it and forget everything it received (a new Receita)
# Its pid, port, log, service table, control file and state (estado.sqlite:
# batches, events, receipts, closed periods; kept across restarts, deleted
# only by hand) live in .var/sim/. The control file (.var/sim/controle.ini)
# sets the service's timing and limits and faults, for example
#   atraso_ms=150                 round trip of every answer
#   atraso_processamento_ms=3000  per batch, before its events have results
#   atraso_processamento_evento_ms=50   and so much more per event of the batch
#   limite_eventos_lote=50
#   falha=tempo|http500|malformado|vazio|ms0008|perdida
#   falha_em=recepcao|consulta|todas
#   falha_vezes=1
#   recusar=R-2010
# (every key is described in apps/receita-sim/FalhasSimulador.h)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${REINF_BUILD_DIR:-$ROOT/build}"
BIN="${REINF_SIM_BIN:-$BUILD/bin/receita-sim}"
VAR="${REINF_SIM_VAR:-$ROOT/.var/sim}"
CERTS="${REINF_CERTS_DIR:-$ROOT/.var/certs}"

running() { [ -f "$VAR/pid" ] && kill -0 "$(cat "$VAR/pid")" 2>/dev/null; }
port() { cat "$VAR/porta"; }

case "${1:-}" in
start)
    if running; then
        exit 0
    fi
    [ -s "$CERTS/servidor.pem" ] && [ -s "$CERTS/ca.pem" ] || "$ROOT/scripts/certs.sh"
    [ -x "$BIN" ] || REINF_BUILD_DIR="$BUILD" "$ROOT/scripts/build.sh" --target receita-sim >/dev/null
    mkdir -p "$VAR"
    touch "$VAR/controle.ini"
    rm -f "$VAR/porta"
    nohup "$BIN" --certificado "$CERTS/servidor.pem" --chave "$CERTS/servidor.key" \
        --ca "$CERTS/ca.pem" --schemas "$ROOT/schemas/reinf" --controle "$VAR/controle.ini" \
        --estado "$VAR/estado.sqlite" --porta "${REINF_SIM_PORT:-0}" >"$VAR/saida" 2>"$VAR/log" </dev/null &
    echo $! >"$VAR/pid"
    for _ in $(seq 1 100); do
        if grep -q '^porta=' "$VAR/saida" 2>/dev/null; then
            sed -n 's/^porta=//p' "$VAR/saida" | head -1 >"$VAR/porta"
            break
        fi
        running || { echo "sim.sh: receita-sim did not start; see $VAR/log" >&2; exit 1; }
        sleep 0.1
    done
    [ -s "$VAR/porta" ] || { echo "sim.sh: receita-sim gave no port" >&2; exit 1; }
    "$0" ini >"$VAR/servicos.ini"
    echo "receita-sim on https://localhost:$(port) (REINF_SERVICOS=$VAR/servicos.ini REINF_CA_BUNDLE=$CERTS/ca.pem)"
    ;;
stop)
    if running; then
        kill "$(cat "$VAR/pid")"
        for _ in $(seq 1 50); do running || break; sleep 0.1; done
    fi
    rm -f "$VAR/pid" "$VAR/porta"
    ;;
url)
    running || { echo "sim.sh: receita-sim is not running" >&2; exit 1; }
    echo "https://localhost:$(port)"
    ;;
ini)
    running || { echo "sim.sh: receita-sim is not running" >&2; exit 1; }
    u="https://localhost:$(port)"
    for s in Reinf_H Reinf_P; do
        cat <<INI
[$s]
EnviarLoteEventos_1.30=$u/RecepcaoLoteReinf.svc
ConsultarLoteEventos_1.30=$u/ConsultasReinf.svc
EnviarLoteEventos_1.32=$u/WsREINF/RecepcaoLoteReinf.svc
ConsultarLoteEventos_1.32=$u/WsREINF/ConsultasReinf.svc
EnviarLoteEventos_1.40=$u/WsREINF/RecepcaoLoteReinf.svc
ConsultarLoteEventos_1.40=$u/WsREINFConsultas/ConsultasReinf.svc
EnviarLoteEventos_2.10=$u/recepcao/lotes
ConsultarLoteEventos_2.10=$u/consulta

INI
    done
    ;;
limpar)
    "$0" stop
    rm -f "$VAR/estado.sqlite" "$VAR/estado.sqlite-wal" "$VAR/estado.sqlite-shm"
    ;;
aceitos)
    [ -x "$BIN" ] || REINF_BUILD_DIR="$BUILD" "$ROOT/scripts/build.sh" --target receita-sim >/dev/null
    "$BIN" --estado "$VAR/estado.sqlite" --aceitos
    ;;
*)
    echo "usage: sim.sh start|stop|url|ini|aceitos|limpar" >&2
    exit 2
    ;;
esac
