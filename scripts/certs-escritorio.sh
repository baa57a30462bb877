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
DIR="${REINF_CERTS_DIR:-$ROOT/.var/certs}"
SAIDA="$DIR/escritorio"
SENHA="$DIR/contribuinte.senha"
LISTA="${1:?usage: certs-escritorio.sh LIST}"

[ -s "$DIR/ca.pem" ] && [ -s "$DIR/ca.key" ] && [ -s "$SENHA" ] || {
    echo "certs-escritorio.sh: the test authority is missing: run scripts/certs.sh first" >&2
    exit 1
}
umask 077
mkdir -p "$SAIDA"
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT

cat >"$TMP/ca.cnf" <<EOF
[ ca ]
default_ca = teste
[ teste ]
dir = $TMP
database = $TMP/index.txt
new_certs_dir = $TMP
serial = $TMP/serial
default_md = sha256
policy = livre
copy_extensions = copy
unique_subject = no
[ livre ]
countryName = optional
organizationName = optional
organizationalUnitName = optional
commonName = supplied
EOF
: >"$TMP/index.txt"
openssl rand -hex 8 >"$TMP/serial"
agora() { date -u -d "$1" +%Y%m%d%H%M%SZ; }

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
    cat >"$TMP/ext" <<EOF
basicConstraints = critical,CA:FALSE
keyUsage = critical,digitalSignature,nonRepudiation,keyEncipherment
extendedKeyUsage = clientAuth,emailProtection
subjectAltName = otherName:2.16.76.1.3.3;PRINTABLESTRING:$cnpj
EOF
    openssl req -new -newkey rsa:2048 -nodes -keyout "$TMP/k.key" -out "$TMP/k.csr" \
        -subj "/C=BR/O=ICP-Brasil/OU=Certificado PJ A1/CN=$nome:$cnpj" 2>/dev/null
    openssl ca -batch -config "$TMP/ca.cnf" -cert "$DIR/ca.pem" -keyfile "$DIR/ca.key" \
        -startdate "$inicio" -enddate "$fim" -extfile "$TMP/ext" \
        -in "$TMP/k.csr" -out "$TMP/k.pem" -notext 2>/dev/null
    openssl pkcs12 -export -legacy -certpbe PBE-SHA1-RC2-40 -keypbe PBE-SHA1-3DES \
        -inkey "$TMP/k.key" -in "$TMP/k.pem" -certfile "$DIR/ca.pem" \
        -name "$nome:$cnpj" -passout "file:$SENHA" -out "$pfx.novo"
    chmod 600 "$pfx.novo"
    mv "$pfx.novo" "$pfx"
    rm -f "$TMP/k.key"
    feitos=$((feitos + 1))
done <"$LISTA"
echo "certs-escritorio.sh: $feitos certificate(s) written to $SAIDA"
