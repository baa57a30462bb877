#!/usr/bin/env bash
# The accounting office's month without windows, as ./scripts/demo.sh --headless --escritorio N
# runs it: the office's companies loaded by db/demo/carregar.sh --escritorio N are run through
# reinf-escritorio against receita-sim, and the report's place is printed.
#   mes-escritorio.sh CONNINFO [reinf-escritorio options ...]
# The simulator is told to refuse R-4040, which only the office's company 3 sends; company 2's
# certificate has expired. Those two are expected to fail; every other company ends "Enviado".
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"
URL="$1"
shift
BUILD="${REINF_BUILD_DIR:-$ROOT/build}"

./scripts/build.sh --target reinf reinf-host reinf-escritorio receita-sim >/dev/null
. ./scripts/chave-senhas.sh

./scripts/sim.sh stop >/dev/null 2>&1 || true
./scripts/sim.sh start >/dev/null
trap './scripts/sim.sh stop >/dev/null 2>&1 || true' EXIT
SIMVAR="${REINF_SIM_VAR:-$ROOT/.var/sim}"
echo "recusar=R-4040" >"$SIMVAR/controle.ini"
export REINF_SERVICOS="$SIMVAR/servicos.ini"
export REINF_CA_BUNDLE="$ROOT/.var/certs/ca.pem"
mkdir -p "$BUILD/bin/Lib/Schemas"
ln -sfn "$ROOT/schemas/reinf" "$BUILD/bin/Lib/Schemas/Reinf"

LISTA_DIR="${REINF_ESCRITORIO_DIR:-$ROOT/.var/escritorio}"
[ -s "$LISTA_DIR/empresas.txt" ] || { echo "no office loaded: run demo.sh --load-only --escritorio N" >&2; exit 1; }
MES="$(psql "$URL" -qtAXc "select to_char(max(data_inicial), 'YYYY-MM') from dravo_fis.reinf_apuracao where codigo_empresa > 1000")"
[ -n "$MES" ] || { echo "no assessment of the office's companies: load the demo first" >&2; exit 1; }

echo "== the office's month $MES: $(wc -l <"$LISTA_DIR/empresas.txt") companies (simulator refusing R-4040)"
rc=0
REINF_DB="$URL" "$BUILD/bin/reinf-escritorio" --competencia "$MES" --arquivo "$LISTA_DIR/empresas.txt" \
    --relatorio "$LISTA_DIR" "$@" || rc=$?
[ "$rc" -le 1 ] || exit "$rc"

# The companies made to fail (2: expired certificate, 3: refused R-4040) failing is the
# demo going as planned; anything else failing is not.
INESPERADAS="$(psql "$URL" -qtAXc "select string_agg(codigo_empresa::text, ', ') from dravo_fis.reinf_escritorio_trabalho where competencia = to_date('$MES-01', 'YYYY-MM-DD') and situacao <> 'ENVIADO' and codigo_empresa not in (1002, 1003)")"
if [ -n "$INESPERADAS" ]; then
    echo "companies that did not end \"Enviado\": $INESPERADAS" >&2
    exit 1
fi
echo "every company ended \"Enviado\" but the two made to fail (1002: expired certificate, 1003: refused R-4040)"
