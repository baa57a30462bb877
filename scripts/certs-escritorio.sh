#!/usr/bin/env bash
# The certificates of the demo office's client companies: one e-CNPJ A1 per company, issued by
# the test authority of scripts/certs.sh (run it first), with the company's CNPJ in its subject
# and the password of contribuinte.senha, in .var/certs/escritorio/<CNPJ digits>.pfx.
#
#   certs-escritorio.sh LIST
#     LIST: one company a line, "CNPJ-DIGITS NAME... [expirado|vencendo]"; "expirado" as the
#     last word makes a certificate that expired a year ago, "vencendo" one that ends in 10
#     days. Idempotent: a file that still chains to the
#     authority (and, when valid, has 30 days left) is kept.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=scripts/certs.sh
. "$ROOT/scripts/certs.sh"
SAIDA="$DIR/escritorio"
LISTA="${1:?usage: certs-escritorio.sh LIST}"

[ -s "$DIR/ca.pem" ] && [ -s "$DIR/ca.key" ] && [ -s "$SENHA" ] || {
    echo "certs-escritorio.sh: the test authority is missing: run scripts/certs.sh first" >&2
    exit 1
}
umask 077
mkdir -p "$SAIDA"
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT

preparar_emissao

# Whether the file is there, opens with the password, chains to the authority and (when it
# should be valid) has 30 days left.
bom() {
    local pfx="$1" expirado="$2"
    [ -s "$pfx" ] || return 1
    openssl pkcs12 -legacy -in "$pfx" -passin "file:$SENHA" -nokeys -clcerts 2>/dev/null |
        openssl x509 -out "$TMP/atual.pem" 2>/dev/null || return 1
    openssl verify -no_check_time -CAfile "$DIR/ca.pem" "$TMP/atual.pem" >/dev/null 2>&1 || return 1
    if [ "$expirado" = 1 ]; then
        ! openssl x509 -in "$TMP/atual.pem" -noout -checkend 0 >/dev/null
    elif [ "$expirado" = 2 ]; then
        # Ends within 30 days, with 3 days left at least.
        openssl x509 -in "$TMP/atual.pem" -noout -checkend 259200 >/dev/null &&
            ! openssl x509 -in "$TMP/atual.pem" -noout -checkend 2592000 >/dev/null
    else
        openssl x509 -in "$TMP/atual.pem" -noout -checkend 2592000 >/dev/null
    fi
}

feitos=0
while read -r cnpj resto; do
    [ -n "$cnpj" ] || continue
    [[ "$cnpj" =~ ^[0-9A-Z]{14}$ ]] || { echo "certs-escritorio.sh: not a CNPJ: $cnpj" >&2; exit 2; }
    expirado=0
    case "${resto##* }" in
    expirado) expirado=1; resto="${resto% expirado}" ;;
    vencendo) expirado=2; resto="${resto% vencendo}" ;;
    esac
    nome="$(printf '%s' "${resto:-EMPRESA $cnpj}" | tr -d '/=\\' | tr '[:lower:]' '[:upper:]' | cut -c1-40)"
    pfx="$SAIDA/$cnpj.pfx"
    bom "$pfx" "$expirado" && continue
    if [ "$expirado" = 1 ]; then
        inicio="$(agora '-2 years')" fim="$(agora '-1 year')"
    elif [ "$expirado" = 2 ]; then
        inicio="$(agora '-1 year')" fim="$(agora '+10 days')"
    else
        inicio="$(agora '-1 day')" fim="$(agora '+3 years')"
    fi
    emitir_certificado "$nome:$cnpj" "$cnpj" "$inicio" "$fim" "$pfx"
    feitos=$((feitos + 1))
done <"$LISTA"
echo "certs-escritorio.sh: $feitos certificate(s) written to $SAIDA"
