#!/usr/bin/env bash
# Sets everything up and runs the library as the host ERP would.
#   ./scripts/demo.sh                      install, build, database, demo month, reinf-host
#   ./scripts/demo.sh --load-only [--scale N] [--month YYYY-MM] [--cnpj-alfanumerico]
#                                          install or upgrade the schema, load the demo month, exit
#   ./scripts/demo.sh --headless [ROAD]    a whole month's road without windows, through
#                                          reinf-host and the receita-sim simulator; ROAD:
#                                          --recusa     a refused R-2010 and its correction
#                                          --exclusao   an R-9000 exclusion and its release
#                                          --reabertura reopening at the Receita (R-2098, R-4099)
#   --cnpj-alfanumerico                    (with either) the demo company's CNPJ is alphanumeric
#   --headless --escritorio N [--tamanho T] an accounting office's month: N client companies, each
#                                          with its own certificate, run by reinf-escritorio
#   --json                                 (with --headless) the automation entry's JSON answers
#                                          instead of the month's report
# The headless road works on the month loaded (--month, default the month before the current
# one) and exits non-zero, with one line saying why, when that month did not end "Enviado".
#   --a3                                   (with either) the demo company signs and authenticates
#                                          with an A3 certificate: the e-CNPJ key in a SoftHSM2
#                                          token (scripts/token.sh), the PIN read by the headless
#                                          run from .var/softhsm/pin (REINF_PIN_A3_ARQUIVO)
# REINF_DB points everything at a PostgreSQL server of your own.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"

modo=telas
roteiro=normal
escritorio=0
# The loader's default month.
mes="$(date -d "$(date +%Y-%m-01) -1 month" +%Y-%m)"
a3=0
args_carga=()
while [ $# -gt 0 ]; do
    case "$1" in
    --load-only) modo=carga ;;
    --headless) modo=headless ;;
    --recusa | --exclusao | --reabertura) roteiro="${1#--}" ;;
    --cnpj-alfanumerico) args_carga+=("$1") ;;
    --escritorio)
        [ $# -ge 2 ] || { echo "demo: $1 needs a value" >&2; exit 2; }
        escritorio="$2"
        args_carga+=("$1" "$2")
        shift
        ;;
    --tamanho)
        [ $# -ge 2 ] || { echo "demo: $1 needs a value" >&2; exit 2; }
        args_carga+=("$1" "$2")
        shift
        ;;
    --json) export REINF_JSON=1 ;;
    --a3) a3=1 ;;
    --scale | --month)
        [ "$1" = --month ] && mes="${2:-}"
        [ $# -ge 2 ] || { echo "demo: $1 needs a value" >&2; exit 2; }
        args_carga+=("$1" "$2")
        shift
        ;;
    -h | --help)
        sed -n '2,21p' "$0"
        exit 0
        ;;
    *)
        echo "demo: unknown option $1" >&2
        exit 2
        ;;
    esac
    shift
done

./scripts/install-deps.sh
./scripts/pg.sh start
./scripts/certs.sh
URL="$(./scripts/pg.sh url)"
# The key under which the certificate password is stored (REINF_CHAVE_SENHAS, or
# seguranca/chave_senhas of the REINF_CONFIG file); without one, the demo installation's
# own key, made once.
. ./scripts/chave-senhas.sh

echo "== build"
./scripts/build.sh --target reinf reinf-host reinf-xml >/dev/null

echo "== database: schema and demo month"
if [ -x db/demo/carregar.sh ]; then
    db/demo/carregar.sh "$URL" "${args_carga[@]}"
else
    db/install.sh "$URL"
    echo "(the demo data generator is not in this checkout yet: schema only)"
fi

# The demo company's certificate: the A1 file the loader set, or the A3 token.
if [ "$a3" -eq 1 ]; then
    echo "== A3 token: the e-CNPJ key in SoftHSM2"
    ./scripts/token.sh
    export SOFTHSM2_CONF="$ROOT/.var/softhsm/softhsm2.conf"
    export REINF_PIN_A3_ARQUIVO="$ROOT/.var/softhsm/pin"
    MODULO="$(ls /usr/lib/softhsm/libsofthsm2.so /usr/lib/x86_64-linux-gnu/softhsm/libsofthsm2.so 2>/dev/null | head -n 1)"
    psql "$URL" -X -q -v ON_ERROR_STOP=1 -v modulo="$MODULO" <<'SQL'
UPDATE dravo_nfe.parametros
SET modulo_pkcs11 = :'modulo', token_a3 = 'REINF TESTE A3', id_chave_a3 = '01', erros_pin_a3 = 0
WHERE codigo_empresa = 1;
SQL
else
    psql "$URL" -X -q -v ON_ERROR_STOP=1 \
        -c "UPDATE dravo_nfe.parametros SET modulo_pkcs11 = NULL WHERE codigo_empresa = 1 AND modulo_pkcs11 IS NOT NULL"
fi
[ "$modo" = carga ] && exit 0

if [ "$modo" = headless ] && [ "$escritorio" != 0 ]; then
    exec ./scripts/mes-escritorio.sh "$URL"
fi
if [ "$modo" = headless ]; then
    exec ./scripts/mes-headless.sh "$URL" "$roteiro" "$mes"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "demo: no display to open the screens on (DISPLAY is not set): running the month without windows instead (--headless)."
    exec ./scripts/mes-headless.sh "$URL" "$roteiro" "$mes"
fi

echo "== receita-sim: the Receita's service on loopback HTTPS"
./scripts/build.sh --target receita-sim >/dev/null
./scripts/sim.sh stop >/dev/null 2>&1 || true
./scripts/sim.sh start >/dev/null
trap './scripts/sim.sh stop >/dev/null 2>&1 || true' EXIT
SIMVAR="${REINF_SIM_VAR:-$ROOT/.var/sim}"
: >"$SIMVAR/controle.ini"
export REINF_SERVICOS="$SIMVAR/servicos.ini"
export REINF_CA_BUNDLE="$ROOT/.var/certs/ca.pem"
mkdir -p build/bin/Lib/Schemas
ln -sfn "$ROOT/schemas/reinf" build/bin/Lib/Schemas/Reinf

echo "== reinf-host: DBSync on its own connection, then the \"Apuração REINF\" screens"
echo "   (the simulator's control file $SIMVAR/controle.ini sets its faults, e.g. recusar=R-2010)"
./build/bin/reinf-host --db "$URL"
