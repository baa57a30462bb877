#!/usr/bin/env bash
# Where the CPU of an office run goes, on a small sample: loads N companies (default 20) of
# the demo month and runs reinf-escritorio with P in flight (default 16) against receita-sim
# (300 ms round trip, 2 s of processing per batch), printing the wall time and the CPU seconds
# of receita-sim, of the run's PostgreSQL backends and of reinf-escritorio with its company
# processes, with the load average (bench/escritorio/cpu.py). The data is loaded once and
# kept; every call runs a month not run before (PERFIL_MES, else the next free one).
# Settings: BENCH_ESCRITORIO_EMPRESAS (20), BENCH_ESCRITORIO_PARALELO (16),
# BENCH_ESCRITORIO_TAMANHO (200), BENCH_ESCRITORIO_ESCALA (5), PERFIL_PERF=1 also records
# `perf record -g` of receita-sim to .var/bench-escritorio/perfil/sim.perf; BENCH_SEM_BUILD=1
# skips the build (a build of the same folder is running).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$ROOT"
BUILD="${REINF_BUILD_DIR:-$ROOT/build}"
N="${BENCH_ESCRITORIO_EMPRESAS:-20}"
PARALELO="${BENCH_ESCRITORIO_PARALELO:-16}"
TAMANHO="${BENCH_ESCRITORIO_TAMANHO:-200}"
ESCALA="${BENCH_ESCRITORIO_ESCALA:-5}"

[ "${BENCH_SEM_BUILD:-0}" = 1 ] || ./scripts/build.sh --target reinf reinf-host reinf-escritorio receita-sim reinf-xml >/dev/null
./scripts/pg.sh start >/dev/null
./scripts/certs.sh >/dev/null
. ./scripts/chave-senhas.sh
ADMIN="${REINF_BENCH_PG:-$(./scripts/pg.sh url)}"
BASE=bench_escritorio_perfil
URL="$ADMIN dbname=$BASE"
VAR="$ROOT/.var/bench-escritorio/perfil"
mkdir -p "$VAR"
export REINF_SIM_VAR="$VAR/sim" REINF_ESCRITORIO_DIR="$VAR"
export REINF_SERVICOS="$REINF_SIM_VAR/servicos.ini" REINF_CA_BUNDLE="$ROOT/.var/certs/ca.pem"
export REINF_TIMEOUT_MS="${REINF_TIMEOUT_MS:-20000}"
mkdir -p "$BUILD/bin/Lib/Schemas"
ln -sfn "$ROOT/schemas/reinf" "$BUILD/bin/Lib/Schemas/Reinf"

if [ -n "${PERFIL_MES:-}" ]; then
    MES="$PERFIL_MES"
else
    # the months from 2026-01 on in turn, one per call
    n=$(cat "$VAR/meses" 2>/dev/null || echo 0)
    MES="$((2026 + n / 12))-$(printf %02d $((n % 12 + 1)))"
    echo $((n + 1)) >"$VAR/meses"
fi
if ! psql "$ADMIN" -qtAXc "select 1 from pg_database where datname = '$BASE'" | grep -q 1; then
    psql "$ADMIN" -qXc "create database $BASE" >/dev/null
fi
echo "loading $N companies, month $MES"
REINF_BUILD_DIR="$BUILD" db/demo/carregar.sh "$URL" --scale "$ESCALA" --month "$MES" \
    --escritorio "$N" --tamanho "$TAMANHO" >/dev/null

# The simulator keeps its state between calls, as the database keeps what it sent.
./scripts/sim.sh stop >/dev/null 2>&1 || true
./scripts/sim.sh start >/dev/null
trap './scripts/sim.sh stop >/dev/null 2>&1 || true' EXIT
printf 'atraso_ms=300\natraso_processamento_ms=2000\n' >"$REINF_SIM_VAR/controle.ini"
if [ "${PERFIL_PERF:-0}" = 1 ]; then
    perf record -g -o "$VAR/sim.perf" -p "$(cat "$REINF_SIM_VAR/pid")" \
        >/dev/null 2>&1 &
    PERF=$!
fi
echo "running: $N companies, $PARALELO in flight"
REINF_DB="$URL" python3 bench/escritorio/cpu.py "$VAR/cpu.txt" "$BASE" -- \
    "$BUILD/bin/reinf-escritorio" --competencia "$MES" --empresas "$(seq -s, 1001 $((1000 + N)))" \
    --paralelo "$PARALELO" --relatorio "$VAR/relatorio" --silencioso || true
[ -n "${PERF:-}" ] && kill -INT "$PERF" && wait "$PERF" || true
cat "$VAR/cpu.txt"
psql "$URL" -qtAXc "select count(*) filter (where situacao = 'ENVIADO') || ' Enviado, ' || count(*) filter (where situacao <> 'ENVIADO') || ' not' from dravo_fis.reinf_escritorio_trabalho where competencia = date '$MES-01'"
psql "$URL" -qtAXc "select count(*) || ' events accepted' from dravo_fis.reinf_evento e join dravo_fis.reinf_apuracao a using (id_reinf_apuracao) where a.codigo_empresa > 1000 and a.data_inicial = date '$MES-01' and e.situacao_rfb = 'A'"
