#!/usr/bin/env bash
# Installs or upgrades the schema and loads the demo ERP month (replacing it when loaded
# before).
#   db/demo/carregar.sh CONNINFO [--scale N] [--month YYYY-MM] [--certificate PATH] [--cnpj-alfanumerico]
#     --scale N          1 = a small company (default); 100 = about 100 000 purchase items
#     --month YYYY-MM    the month to generate (default: the month before the current one)
#     --certificate PATH certificate file of company 1 (default .var/certs/contribuinte.pfx
#                        of the repository); its password is read from the file
#                        contribuinte.senha beside the default certificate when it exists
#     --cnpj-alfanumerico the demo company's CNPJ is alphanumeric (root 12.ABC.345); the default
#                        certificate is then .var/certs/contribuinte-alfa.pfx
#     --escritorio N     also an accounting office's N client companies (codes 1001..1000+N), each
#                        with its own certificate (scripts/certs-escritorio.sh) and month; their
#                        CNPJs are written one a line to .var/escritorio/empresas.txt
#     --tamanho T        average service invoices of an office company's month (default 100)
set -euo pipefail

DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
ROOT="$(cd "$DIR/../.." && pwd)"

usage() {
    sed -n '2,12p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

[ $# -ge 1 ] || usage
CONN="$1"
shift
ESCALA=1
MES="$(date -d "$(date +%Y-%m-01) -1 month" +%Y-%m)"
CERT="$ROOT/.var/certs/contribuinte.pfx"
SENHA_ARQ="$ROOT/.var/certs/contribuinte.senha"
ALFA=0
CERT_DADO=0
ESCRITORIO=0
TAMANHO=100
while [ $# -gt 0 ]; do
    case "$1" in
    --scale) ESCALA="${2:-}"; shift 2 ;;
    --month) MES="${2:-}"; shift 2 ;;
    --certificate) CERT="${2:-}"; CERT_DADO=1; shift 2 ;;
    --cnpj-alfanumerico) ALFA=1; shift ;;
    --escritorio) ESCRITORIO="${2:-}"; shift 2 ;;
    --tamanho) TAMANHO="${2:-}"; shift 2 ;;
    *) usage ;;
    esac
done
if [ "$ALFA" -eq 1 ] && [ "$CERT_DADO" -eq 0 ]; then
    CERT="$ROOT/.var/certs/contribuinte-alfa.pfx"
fi
if ! [[ "$ESCALA" =~ ^[1-9][0-9]{0,3}$ ]]; then
    echo "carregar.sh: --scale must be a whole number from 1 to 9999" >&2
    exit 2
fi
if ! [[ "$ESCRITORIO" =~ ^[0-9]{1,4}$ ]] || ! [[ "$TAMANHO" =~ ^[1-9][0-9]{0,4}$ ]]; then
    echo "carregar.sh: --escritorio must be a whole number from 0 to 9999, --tamanho from 1 to 99999" >&2
    exit 2
fi
if ! [[ "$MES" =~ ^[0-9]{4}-(0[1-9]|1[0-2])$ ]]; then
    echo "carregar.sh: --month must be YYYY-MM" >&2
    exit 2
fi

"$ROOT/db/install.sh" "$CONN"

# The password is stored encrypted under the installation's key (REINF_CHAVE_SENHAS, or
# seguranca/chave_senhas of the REINF_CONFIG file) by "reinf-xml cifrar-senha"; where that
# tool is not built, the same AES-256-GCM form is made by python3's cryptography package.
# The password travels only in the environment of those children, never on a command line
# or in a file we write.
cifrar_senha() {
    local ferramenta
    for ferramenta in "${REINF_BUILD_DIR:-$ROOT/build}/bin/reinf-xml" "$ROOT/build/bin/reinf-xml"; do
        if [ -x "$ferramenta" ] && "$ferramenta" ajuda 2>/dev/null | grep -q cifrar-senha; then
            REINF_PFX_SENHA="$1" "$ferramenta" cifrar-senha </dev/null
            return
        fi
    done
    if python3 -c 'import cryptography' 2>/dev/null; then
        REINF_PFX_SENHA="$1" python3 - <<'PY'
import base64, configparser, hashlib, os, sys
from cryptography.hazmat.primitives.ciphers.aead import AESGCM
texto = os.environ.get("REINF_CHAVE_SENHAS", "").strip()
if not texto and os.environ.get("REINF_CONFIG"):
    ini = configparser.ConfigParser()
    ini.read(os.environ["REINF_CONFIG"])
    texto = ini.get("seguranca", "chave_senhas", fallback="").strip()
if not texto:
    sys.exit("carregar.sh: the installation key of the certificate passwords is not set "
             "(REINF_CHAVE_SENHAS or seguranca/chave_senhas of the REINF_CONFIG file)")
try:
    chave = base64.b64decode(texto, validate=True)
except Exception:
    chave = b""
if len(chave) != 32:
    sys.exit("carregar.sh: the installation key of the certificate passwords must be 32 bytes in base64")
iv = os.urandom(12)
dados = iv + AESGCM(chave).encrypt(iv, os.environ["REINF_PFX_SENHA"].encode(),
                                   b"dravo_nfe.parametros.senha_certificado")
ident = hashlib.sha256(b"reinf-chave-senhas:" + chave).hexdigest()[:8]
print("aes256gcm:v1:" + ident + ":" + base64.b64encode(dados).decode())
PY
        return
    fi
    echo "carregar.sh: build reinf-xml (scripts/build.sh --target reinf-xml) to encrypt the certificate password" >&2
    return 3
}
SENHA=""
if [ -r "$SENHA_ARQ" ] && [ -s "$SENHA_ARQ" ]; then
    SENHA="$(cifrar_senha "$(cat "$SENHA_ARQ")")"
fi

# A demo month whose events already went to the Receita is kept as it is, whatever the
# options: reloading it would drop the assessment whose events the Receita holds (a run
# again resumes it). The demo company's CNPJ root is switched (--cnpj-alfanumerico or not)
# only while none of its months has an event sent: the sent months name their contributor.
RAIZ=12345678
[ "$ALFA" -eq 1 ] && RAIZ=12ABC345
COMECAR_LIMPO="to start clean, use another database (REINF_PG_DBNAME=outro ./scripts/demo.sh ..., or REINF_DB) and forget what the simulator holds (./scripts/sim.sh limpar)"
sent_events() {
    # $1: the month (YYYY-MM) or empty for every month
    psql "$CONN" -X -qtA -v mes="$1" <<'SQL'
SELECT count(*) FROM dravo_fis.reinf_evento e
  JOIN dravo_fis.reinf_apuracao a ON a.id_reinf_apuracao = e.id_reinf_apuracao
 WHERE a.codigo_empresa IN (1, 2, 3)
   AND (:'mes' = '' OR date_trunc('month', a.data_inicial) = to_date(:'mes' || '-01', 'YYYY-MM-DD'))
   AND (e.situacao_rfb IN ('P', 'A') OR e.envio_pendente OR e.numero_protocolo IS NOT NULL);
SQL
}
RAIZ_ATUAL="$(psql "$CONN" -X -qtA -c "SELECT dravo.raiz_cnpj(cgc) FROM dravo_fis.empresa WHERE codigo_empresa = 1")"
ENVIADOS="$(sent_events "$MES")"
ENVIADOS_TODOS="$(sent_events "")"
if [ -n "$RAIZ_ATUAL" ] && [ "$RAIZ_ATUAL" != "$RAIZ" ] && [ "${ENVIADOS_TODOS:-0}" -gt 0 ]; then
    echo "carregar.sh: the demo company keeps its CNPJ root $RAIZ_ATUAL: $ENVIADOS_TODOS of its events were sent to the Receita under it, and switching to $RAIZ would change their contributor. Nothing was loaded; $COMECAR_LIMPO." >&2
    exit 1
fi
if [ "${ENVIADOS:-0}" -gt 0 ]; then
    # The certificate's parameters are the installation's, not the month's: they are
    # written again (a password stored before under another key or in clear is replaced).
    REINF_DEMO_SENHA="$SENHA" psql "$CONN" -X -q -v ON_ERROR_STOP=1 -v caminho_certificado="$CERT" <<'SQL'
\getenv senha REINF_DEMO_SENHA
UPDATE dravo_nfe.parametros
   SET caminho_certificado = :'caminho_certificado', senha_certificado = nullif(:'senha', '')
 WHERE codigo_empresa = 1;
SQL
    echo "demo month $MES kept as it is (its data and assessments, whatever the options given): $ENVIADOS of its events were sent to the Receita; $COMECAR_LIMPO"
else
    REINF_DEMO_SENHA="$SENHA" PGOPTIONS="${PGOPTIONS:-} -c client_min_messages=warning" \
        psql "$CONN" -X -q -1 -v ON_ERROR_STOP=1 -v escala="$ESCALA" -v mes="$MES" \
        -v caminho_certificado="$CERT" -v cnpj_alfanumerico="$ALFA" -f "$DIR/gerar.sql"
    echo "demo month $MES (scale $ESCALA) loaded"
fi
[ "$ESCRITORIO" -gt 0 ] || exit 0

# The office's companies. A month of theirs already sent to the Receita is kept, as above.
CERTS_DIR="${REINF_CERTS_DIR:-$ROOT/.var/certs}"
ENVIADOS="$(psql "$CONN" -X -qtA -v mes="$MES" -v n="$ESCRITORIO" <<'SQL'
SELECT count(*) FROM dravo_fis.reinf_evento e
  JOIN dravo_fis.reinf_apuracao a ON a.id_reinf_apuracao = e.id_reinf_apuracao
 WHERE a.codigo_empresa BETWEEN 1001 AND 1000 + :n
   AND date_trunc('month', a.data_inicial) = to_date(:'mes' || '-01', 'YYYY-MM-DD')
   AND (e.situacao_rfb IN ('P', 'A') OR e.envio_pendente OR e.numero_protocolo IS NOT NULL);
SQL
)"
if [ "${ENVIADOS:-0}" -gt 0 ]; then
    echo "office month $MES kept: $ENVIADOS of its events were sent to the Receita"
else
    REINF_DEMO_SENHA="$SENHA" PGOPTIONS="${PGOPTIONS:-} -c client_min_messages=warning" \
        psql "$CONN" -X -q -1 -v ON_ERROR_STOP=1 -v empresas="$ESCRITORIO" -v tamanho="$TAMANHO" \
        -v mes="$MES" -v pasta_certificados="$CERTS_DIR/escritorio" -f "$DIR/escritorio.sql"
    echo "office month $MES loaded: $ESCRITORIO companies (about $TAMANHO service invoices each)"
fi
LISTA_DIR="${REINF_ESCRITORIO_DIR:-$ROOT/.var/escritorio}"
mkdir -p "$LISTA_DIR"
CERTLISTA="$(mktemp)"
trap 'rm -f "$CERTLISTA"' EXIT
psql "$CONN" -X -qtA -F ' ' -v n="$ESCRITORIO" >"$CERTLISTA" <<'SQL'
SELECT dravo.so_numero(cgc), razao_social,
       CASE codigo_empresa WHEN 1002 THEN 'expirado' WHEN 1004 THEN 'vencendo' ELSE '' END
  FROM dravo_fis.empresa WHERE codigo_empresa BETWEEN 1001 AND 1000 + :n ORDER BY codigo_empresa;
SQL
"$ROOT/scripts/certs-escritorio.sh" "$CERTLISTA"
cut -d' ' -f1 "$CERTLISTA" | grep . >"$LISTA_DIR/empresas.txt"
echo "office companies' CNPJs: $LISTA_DIR/empresas.txt"
