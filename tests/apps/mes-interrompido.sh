#!/usr/bin/env bash
# The headless month (scripts/demo.sh --headless) killed with SIGKILL at several moments,
# the whole process group with it (demo.sh, reinf-host, the simulator), and run again: the
# second run must resume the month's assessment and end "EV", and the simulator must hold
# each event of the month exactly once, under the id and with the receipt that the ERP's row
# records. Each moment runs on a database and a simulator state of its own.
#   mes-interrompido.sh [MOMENT ...]
#     MOMENT = MARK+SECONDS: the kill comes SECONDS after the first run printed the line
#     starting with "== MARK" (carga: the demo load; apurar: assess and close; enviar: the
#     send);
#     eventos=N: as soon as N events are sent or in doubt;
#     fechamento: as soon as a closing (R-2099 or R-4099) is sent or in doubt.
#     Default: carga+2 apurar+1 enviar+1 eventos=1 eventos=30 eventos=100 fechamento
# Needs REINF_TEST_PG (libpq connection string of a server where it may create databases)
# and the build in REINF_BUILD_DIR (default build/).
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
: "${REINF_TEST_PG:?set REINF_TEST_PG}"
export REINF_BUILD_DIR="${REINF_BUILD_DIR:-$ROOT/build}"
MOMENTOS=("$@")
[ ${#MOMENTOS[@]} -gt 0 ] || MOMENTOS=(carga+2 apurar+1 enviar+1 eventos=1 eventos=30 eventos=100 fechamento)
TMP="$(mktemp -d)"
BASE="reinf_interrompido_$$"
falhas=0
trap 'psql "$REINF_TEST_PG dbname=postgres" -qXc "drop database if exists $BASE" >/dev/null 2>&1; rm -rf "$TMP"' EXIT

marca() {
    case "$1" in
    carga) echo "== database" ;;
    apurar) echo "== apurar e fechar" ;;
    enviar) echo "== enviar e consultar" ;;
    *) return 1 ;;
    esac
}

EM_DUVIDA="(situacao_rfb in ('P', 'A') or envio_pendente)"
# Whether the first run reached the moment (the database's view for eventos= and fechamento).
chegou() {
    case "$1" in
    eventos=*)
        [ "$(psql "$REINF_DB" -qtAXc "select count(*) >= ${1#eventos=} from dravo_fis.reinf_evento where $EM_DUVIDA" 2>/dev/null)" = t ]
        ;;
    fechamento)
        [ "$(psql "$REINF_DB" -qtAXc "select count(*) > 0 from dravo_fis.reinf_evento where tipo_evento in ('R2099', 'R4099') and $EM_DUVIDA" 2>/dev/null)" = t ]
        ;;
    *) grep -q "^$linha" "$TMP/1.log" ;;
    esac
}

for m in "${MOMENTOS[@]}"; do
    nome="${m%%+*}"
    segundos=0
    case "$m" in
    eventos=[0-9]* | fechamento) ;;
    *+[0-9]*)
        segundos="${m#*+}"
        linha="$(marca "$nome")" || { echo "unknown moment $m" >&2; exit 2; }
        ;;
    *) echo "unknown moment $m" >&2; exit 2 ;;
    esac
    export REINF_SIM_VAR="$TMP/sim-${m//[^a-z0-9]/_}"
    mkdir -p "$REINF_SIM_VAR"
    export REINF_DB="$REINF_TEST_PG dbname=$BASE"
    psql "$REINF_TEST_PG dbname=postgres" -qXc "drop database if exists $BASE" >/dev/null 2>&1
    psql "$REINF_TEST_PG dbname=postgres" -qXc "create database $BASE" >/dev/null

    # First run, in a process group of its own, killed at the moment.
    setsid "$ROOT/scripts/demo.sh" --headless >"$TMP/1.log" 2>&1 &
    grupo=$!
    for _ in $(seq 1 3000); do
        chegou "$m" && break
        kill -0 "$grupo" 2>/dev/null || break
        sleep 0.1
    done
    sleep "$segundos"
    morreu_antes=0
    kill -0 "$grupo" 2>/dev/null || morreu_antes=1
    kill -KILL -- "-$grupo" 2>/dev/null
    wait "$grupo" 2>/dev/null
    enviados="$(psql "$REINF_DB" -qtAXc "select count(*) from dravo_fis.reinf_evento where $EM_DUVIDA" 2>/dev/null || echo 0)"

    # Second run, to its end.
    "$ROOT/scripts/demo.sh" --headless >"$TMP/2.log" 2>&1
    rc=$?
    "$ROOT/scripts/sim.sh" stop >/dev/null 2>&1

    # The simulator's view against the ERP's.
    "$ROOT/scripts/sim.sh" aceitos >"$TMP/aceitos" 2>/dev/null
    resultado="$(psql "$REINF_DB" -qtAX -F ' ' <<SQL
create temp table aceito (contribuinte text, tipo text, id text, recibo text);
\copy aceito from '$TMP/aceitos'
select
  (select count(*) from dravo_fis.reinf_apuracao),
  (select string_agg(distinct a.situacao, ',') from dravo_fis.reinf_apuracao a),
  (select count(*) from dravo_fis.reinf_evento),
  -- lost: a row not accepted, or accepted under an id or receipt the simulator does not hold
  (select count(*) from dravo_fis.reinf_evento e where e.situacao_rfb <> 'A'
      or not exists (select 1 from aceito x where x.id = e.id_evento_envio
                     and x.recibo = e.numero_recibo)),
  -- accepted twice: what the simulator accepted that no row holds as its own
  (select count(*) from aceito x where not exists
      (select 1 from dravo_fis.reinf_evento e where e.id_evento_envio = x.id)),
  (select count(*) from aceito);
SQL
)"
    read -r apuracoes situacao eventos perdidos duplicados aceitos <<<"$resultado"
    ok=1
    [ "$rc" -eq 0 ] || ok=0
    grep -q "^Competência [0-9/]* enviada" "$TMP/2.log" || ok=0
    [ "${apuracoes:-0}" = 1 ] && [ "${situacao:-}" = EV ] || ok=0
    [ "${perdidos:-1}" = 0 ] && [ "${duplicados:-1}" = 0 ] || ok=0
    [ "${aceitos:-0}" = "${eventos:-x}" ] || ok=0
    printf '%-10s first run: %s, %s events sent or in doubt when killed | second run: exit %s, assessments %s (%s), events %s, accepted by the simulator %s, lost %s, accepted twice %s: %s\n' \
        "$m" "$([ $morreu_antes = 1 ] && echo "had ended" || echo killed)" "$enviados" "$rc" \
        "$apuracoes" "$situacao" "$eventos" "$aceitos" "$perdidos" "$duplicados" \
        "$([ $ok = 1 ] && echo ok || echo FAILED)"
    if [ $ok = 0 ]; then
        falhas=$((falhas + 1))
        echo "--- first run (tail)"; tail -15 "$TMP/1.log"
        echo "--- second run (tail)"; tail -40 "$TMP/2.log"
    fi
done
exit $((falhas > 0))
