#!/usr/bin/env bash
# A whole month's road without windows, as ./scripts/demo.sh --headless runs it:
# the demo company's assessment of the demo month is assessed, closed, sent to
# receita-sim, its closings consulted until they leave processing, and every
# event is printed with its situation, protocol, receipt and message.
#   mes-headless.sh CONNINFO [normal|recusa|exclusao|reabertura]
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

# The library looks for the schemas beside the host program, as installed.
mkdir -p "$BUILD/bin/Lib/Schemas"
ln -sfn "$ROOT/schemas/reinf" "$BUILD/bin/Lib/Schemas/Reinf"

host() { "$HOST" --db "$URL" --texto "$@"; }
comando() { printf '{"comando":"%s","id":%s%s}' "$1" "$ID" "${2:-}"; }
passo() { echo; echo "== $*"; }

MES="$(psql "$URL" -qtAc "select to_char(max(data_inicial), 'YYYY-MM') from dravo_fis.reinf_apuracao where codigo_empresa = 1")"
[ -n "$MES" ] || { echo "no assessment of company 1: load the demo first (demo.sh --load-only)" >&2; exit 1; }
ID="$(host --comando "{\"comando\":\"apuracao.localizar\",\"empresa\":1,\"competencia\":\"$MES\"}" | sed -n 's/.*"id":\([0-9]*\).*/\1/p')"
[ -n "$ID" ] || { echo "assessment of $MES not found" >&2; exit 1; }
echo "Assessment $ID of company 1, month $MES, road: $ROTEIRO"

# A run again resumes the month where it stopped: an assessment already closed (its
# events possibly sent, some perhaps without a known answer) goes straight to the send,
# whose first step settles with the Receita whatever an interrupted run left open.
SITUACAO="$(psql "$URL" -qtAc "select situacao from dravo_fis.reinf_apuracao where id_reinf_apuracao = $ID")"
if [ "$SITUACAO" = AB ]; then
    passo "assess, close"
    host --comando "$(comando apuracao.apurar)" --comando "$(comando apuracao.fechar)"
else
    passo "resuming the assessment in situation $SITUACAO"
fi

if [ "$ROTEIRO" = recusa ]; then
    passo "send with the Receita refusing R-2010"
    echo "recusar=R-2010" >"$CONTROLE"
    host --comando "$(comando apuracao.enviar)" --comando "$(comando apuracao.eventos)"
    passo "the cause is corrected; send again"
    : >"$CONTROLE"
fi

passo "send and consult the closings (REINF_LOTE_MAXIMO=${REINF_LOTE_MAXIMO:-<unset: envio/lote_maximo of REINF_CONFIG, else 50>}; 1 sends one by one)"
inicio=$(date +%s%N)
SITUACAO="$(psql "$URL" -qtAc "select situacao from dravo_fis.reinf_apuracao where id_reinf_apuracao = $ID")"
if [ "$SITUACAO" = FE ]; then
    host --comando "$(comando apuracao.enviar)" \
        --comando "$(comando apuracao.consultarFechamentos ',"tentativas":10,"intervaloMs":3000')" \
        --comando "$(comando apuracao.eventos)"
else
    host --comando "$(comando apuracao.consultarFechamentos ',"tentativas":10,"intervaloMs":3000')" \
        --comando "$(comando apuracao.eventos)"
fi
echo "send and consultation of the month: $((($(date +%s%N) - inicio) / 1000000)) ms"

case "$ROTEIRO" in
reabertura)
    passo "reopen at the Receita (R-2098, R-4099 with fechRet 1)"
    host --comando "$(comando apuracao.reabrir)" --comando "$(comando apuracao.eventos)"
    ;;
exclusao)
    passo "reopen at the Receita, then exclude the R-2010 events (R-9000)"
    host --comando "$(comando apuracao.reabrir)" \
        --comando "$(comando apuracao.excluir ',"tipo":"R2010"')" \
        --comando "$(comando apuracao.eventos)"
    passo "release the excluded events' data"
    for ex in $(psql "$URL" -qtAc "select id_reinf_evento from dravo_fis.reinf_evento where id_reinf_apuracao = $ID and tipo_evento = 'R9000' and situacao_rfb = 'A'"); do
        host --comando "{\"comando\":\"apuracao.liberarExclusao\",\"evento\":$ex}"
    done
    host --comando "$(comando apuracao.eventos)"
    ;;
esac
