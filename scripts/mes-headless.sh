#!/usr/bin/env bash
# A whole month's road without windows, as ./scripts/demo.sh --headless runs it:
# the demo company's assessment of the month is assessed, closed, sent to
# receita-sim, its closings consulted until they leave processing, and the month's
# report is printed once: every event with its situation, protocol, receipt and the
# Receita's message, a legend, the counts and the Receita's totals.
#   mes-headless.sh CONNINFO [normal|recusa|exclusao|reabertura] [YYYY-MM]
# YYYY-MM: the month to work on (default: the newest assessment of company 1).
# REINF_JSON=1 prints the automation entry's JSON answers instead of the report.
# Exit status: 0 when the month ended "Enviado" (and the road's own steps worked);
# 1 otherwise, with one line saying why.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"
URL="$1"
ROTEIRO="${2:-normal}"
BUILD="${REINF_BUILD_DIR:-$ROOT/build}"
HOST="$BUILD/bin/reinf-host"

./scripts/build.sh --target reinf reinf-host receita-sim >/dev/null
# The key of the stored certificate password, as the demo loader used it.
. ./scripts/chave-senhas.sh

# The simulator keeps what it received in its folder across restarts: a run again
# finds there what an interrupted run already sent.
./scripts/sim.sh stop >/dev/null 2>&1 || true
./scripts/sim.sh start >/dev/null
trap './scripts/sim.sh stop >/dev/null 2>&1 || true' EXIT
SIMVAR="${REINF_SIM_VAR:-$ROOT/.var/sim}"
CONTROLE="$SIMVAR/controle.ini"
: >"$CONTROLE"
export REINF_SERVICOS="$SIMVAR/servicos.ini"
export REINF_CA_BUNDLE="$ROOT/.var/certs/ca.pem"

# The support log (docs/guia-operador.md): the settings' folder, else the checkout's .var/log.
if [ -z "${REINF_LOG_PASTA:-}" ] &&
    ! { [ -n "${REINF_CONFIG:-}" ] && [ -r "$REINF_CONFIG" ] && grep -Eq '^[[:space:]]*pasta[[:space:]]*=' "$REINF_CONFIG"; }; then
    export REINF_LOG_PASTA="$ROOT/.var/log"
fi

# The library looks for the schemas beside the host program, as installed.
mkdir -p "$BUILD/bin/Lib/Schemas"
ln -sfn "$ROOT/schemas/reinf" "$BUILD/bin/Lib/Schemas/Reinf"

if [ "${REINF_JSON:-0}" = 1 ]; then
    host() { "$HOST" --db "$URL" "$@"; }
else
    host() { "$HOST" --db "$URL" --texto "$@"; }
fi
comando() { printf '{"comando":"%s","id":%s%s}' "$1" "$ID" "${2:-}"; }
passo() { echo; echo "== $*"; }

MES="${3:-}"
if [ -z "$MES" ]; then
    MES="$(psql "$URL" -qtAc "select to_char(max(data_inicial), 'YYYY-MM') from dravo_fis.reinf_apuracao where codigo_empresa = 1")"
fi
[ -n "$MES" ] || { echo "mes-headless: no assessment of company 1: load the demo first (demo.sh --load-only)" >&2; exit 1; }
ID="$("$HOST" --db "$URL" --comando "{\"comando\":\"apuracao.localizar\",\"empresa\":1,\"competencia\":\"$MES\"}" | sed -n 's/.*"id":\([0-9]*\).*/\1/p')" || true
[ -n "$ID" ] || { echo "mes-headless: no assessment of company 1 in $MES: load it first (demo.sh --load-only --month $MES)" >&2; exit 1; }
echo "Apuração $ID da empresa 1, competência $MES, roteiro: $ROTEIRO"

# A run again resumes the month where it stopped: an assessment already closed (its
# events possibly sent, some perhaps without a known answer) goes straight to the send,
# whose first step settles with the Receita whatever an interrupted run left open.
SITUACAO="$(psql "$URL" -qtAc "select situacao from dravo_fis.reinf_apuracao where id_reinf_apuracao = $ID")"
if [ "$SITUACAO" = AB ]; then
    passo "apurar e fechar"
    host --comando "$(comando apuracao.apurar)" --comando "$(comando apuracao.fechar)"
else
    passo "retomando a apuração na situação $SITUACAO"
fi

if [ "$ROTEIRO" = recusa ]; then
    passo "enviar com a Receita recusando o R-2010"
    echo "recusar=R-2010" >"$CONTROLE"
    # The refusal is this step's point: the send answers "not reached" and the road goes on.
    host --comando "$(comando apuracao.enviar)" || true
    passo "a causa foi corrigida; enviar de novo"
    : >"$CONTROLE"
fi

passo "enviar e consultar os fechamentos (REINF_LOTE_MAXIMO=${REINF_LOTE_MAXIMO:-<não definido: envio/lote_maximo do REINF_CONFIG, senão 50>}; 1 envia um a um)"
inicio=$(date +%s%N)
SITUACAO="$(psql "$URL" -qtAc "select situacao from dravo_fis.reinf_apuracao where id_reinf_apuracao = $ID")"
enviado=1
# A send that leaves a closing processing answers "not sent yet": the consultation that
# follows decides.
if [ "$SITUACAO" = FE ]; then
    host --comando "$(comando apuracao.enviar)" || true
fi
host --comando "$(comando apuracao.consultarFechamentos ',"tentativas":10,"intervaloMs":3000')" ||
    enviado=0
echo "envio e consulta da competência: $((($(date +%s%N) - inicio) / 1000000)) ms"

# The month did not end "Enviado": its report, then one line saying why.
if [ "$enviado" = 0 ]; then
    passo "relatório da competência"
    host --comando "$(comando apuracao.eventos)" || true
    motivo="$("$HOST" --db "$URL" --texto --comando "$(comando apuracao.situacao)" 2>/dev/null || true)"
    echo "mes-headless: ${motivo:-a competência $MES não terminou Enviada.}" >&2
    exit 1
fi

case "$ROTEIRO" in
reabertura)
    passo "reabrir na Receita (R-2098, R-4099 com fechRet 1)"
    host --comando "$(comando apuracao.reabrir)"
    ;;
exclusao)
    passo "reabrir na Receita e excluir os R-2010 (R-9000); os dados excluídos são liberados com o aceite"
    host --comando "$(comando apuracao.reabrir)" --comando "$(comando apuracao.excluir ',"tipo":"R2010"')"
    ;;
esac
passo "relatório da competência"
host --comando "$(comando apuracao.eventos)"
