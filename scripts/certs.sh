#!/usr/bin/env bash
# Makes the test certificates under .var/certs/ (idempotent: when every file is
# there and still valid it does nothing).
#
#   ca.pem, ca.key              test certificate authority
#   contribuinte.pfx            A1 certificate of the demo company, CNPJ 12.345.678/0001-95
#                               in its subject as ICP-Brasil certificates carry it,
#                               exported with the legacy PKCS#12 algorithms (RC2-40, 3DES)
#   contribuinte.senha          its generated password (mode 600, never printed)
#   expirado.pfx                an expired certificate of the same company (same password)
#   outro.pfx                   a certificate of another CNPJ root (same password)
#   contribuinte-alfa.pfx       an e-CNPJ of the demo company when its CNPJ is alphanumeric,
#                               12.ABC.345/0001-88 (same password)
#   servidor.pem, servidor.key  the simulator's server certificate (localhost, 127.0.0.1)
#   receita.pfx                 the simulated Receita's own certificate, which signs the return
#                               events of receita-sim (no password, like the server's key)
#
#   --force   makes everything again
#
# Sourced (". scripts/certs.sh"), it only defines the issuing of a contributor's certificate
# by the test authority (preparar_emissao, emitir_certificado, agora) and returns: that is how
# scripts/certs-escritorio.sh issues the office's companies' certificates.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
DIR="${REINF_CERTS_DIR:-$ROOT/.var/certs}"
SENHA="$DIR/contribuinte.senha"

agora() { date -u -d "$1" +%Y%m%d%H%M%SZ; }

# preparar_emissao: a minimal CA configuration in $TMP (a scratch folder the caller made and
# removes), so that validity dates in the past can be set.
preparar_emissao() {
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
}

# emitir_certificado "CN" CNPJ INICIO FIM ARQUIVO.pfx: an e-CNPJ A1 of the contributor issued
# by the test authority, the CNPJ in its subject as ICP-Brasil certificates carry it, valid from
# INICIO to FIM (the openssl form YYYYMMDDHHMMSSZ), exported with the legacy PKCS#12 algorithms
# under the password of contribuinte.senha. The file is replaced whole or not at all.
emitir_certificado() {
    local cn="$1" cnpj="$2" inicio="$3" fim="$4" pfx="$5"
    cat >"$TMP/emitir.ext" <<EOF
basicConstraints = critical,CA:FALSE
keyUsage = critical,digitalSignature,nonRepudiation,keyEncipherment
extendedKeyUsage = clientAuth,emailProtection
subjectAltName = otherName:2.16.76.1.3.3;PRINTABLESTRING:$cnpj
EOF
    openssl req -new -newkey rsa:2048 -nodes -keyout "$TMP/emitir.key" -out "$TMP/emitir.csr" \
        -subj "/C=BR/O=ICP-Brasil/OU=Certificado PJ A1/CN=$cn" 2>/dev/null
    openssl ca -batch -config "$TMP/ca.cnf" -cert "$DIR/ca.pem" -keyfile "$DIR/ca.key" \
        -startdate "$inicio" -enddate "$fim" -extfile "$TMP/emitir.ext" \
        -in "$TMP/emitir.csr" -out "$TMP/emitir.pem" -notext 2>/dev/null
    openssl pkcs12 -export -legacy -certpbe PBE-SHA1-RC2-40 -keypbe PBE-SHA1-3DES \
        -inkey "$TMP/emitir.key" -in "$TMP/emitir.pem" -certfile "$DIR/ca.pem" \
        -name "$cn" -passout "file:$SENHA" -out "$pfx.novo"
    rm -f "$TMP/emitir.key"
    chmod 600 "$pfx.novo"
    mv "$pfx.novo" "$pfx"
}

# Sourced: the functions above are all the caller wanted.
if [ "${BASH_SOURCE[0]}" != "$0" ]; then
    return 0
fi

FORCE=0
[ "${1:-}" = "--force" ] && FORCE=1

umask 077
mkdir -p "$DIR"
chmod 700 "$DIR"

valido() {
    local f
    for f in ca.pem ca.key contribuinte.pfx contribuinte.senha expirado.pfx outro.pfx \
        servidor.pem servidor.key; do
        [ -s "$DIR/$f" ] || return 1
    done
    # At least 30 days of validity left on the authority, the server and the contributor.
    openssl x509 -in "$DIR/ca.pem" -noout -checkend 2592000 >/dev/null || return 1
    openssl x509 -in "$DIR/servidor.pem" -noout -checkend 2592000 >/dev/null || return 1
    openssl pkcs12 -legacy -in "$DIR/contribuinte.pfx" -passin "file:$SENHA" -nokeys -clcerts 2>/dev/null |
        openssl x509 -noout -checkend 2592000 >/dev/null 2>&1 || return 1
    openssl pkcs12 -legacy -in "$DIR/outro.pfx" -passin "file:$SENHA" -nokeys -noout 2>/dev/null || return 1
    openssl pkcs12 -legacy -in "$DIR/expirado.pfx" -passin "file:$SENHA" -nokeys -noout 2>/dev/null || return 1
    return 0
}

# The alphanumeric e-CNPJ, made apart so that adding it to an existing set keeps the authority
# and the password that running simulators and loaded databases already use.
valido_alfa() {
    [ -s "$DIR/contribuinte-alfa.pfx" ] || return 1
    openssl pkcs12 -legacy -in "$DIR/contribuinte-alfa.pfx" -passin "file:$SENHA" -nokeys -clcerts 2>/dev/null |
        openssl x509 -noout -checkend 2592000 >/dev/null 2>&1 || return 1
    return 0
}

# The Receita's signing certificate, made apart for the same reason.
valido_receita() {
    [ -s "$DIR/receita.pfx" ] || return 1
    openssl pkcs12 -in "$DIR/receita.pfx" -passin pass: -nokeys -clcerts 2>/dev/null |
        openssl x509 -noout -checkend 2592000 >/dev/null 2>&1 || return 1
    return 0
}

SO_ALFA=0
if [ "$FORCE" -eq 0 ] && valido; then
    valido_alfa && valido_receita && exit 0
    SO_ALFA=1
fi

TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT

# The authority.
[ "$SO_ALFA" -eq 1 ] || openssl req -x509 -newkey rsa:2048 -nodes -sha256 -days 3650 \
    -keyout "$DIR/ca.key" -out "$DIR/ca.pem" \
    -subj "/C=BR/O=ICP-Brasil/OU=Autoridade Certificadora de Teste/CN=AC TESTE REINF" \
    -addext "basicConstraints=critical,CA:TRUE" \
    -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null

# The password of the contributors' files: random, kept only in a mode 600 file.
if [ "$SO_ALFA" -eq 0 ]; then
    openssl rand -hex 16 >"$SENHA"
    chmod 600 "$SENHA"
fi

preparar_emissao

# cliente NOME "CN" CNPJ INICIO FIM: $DIR/NOME.pfx
cliente() {
    emitir_certificado "$2" "$3" "$4" "$5" "$DIR/$1.pfx"
}

# The simulated Receita's signing certificate (the Receita Federal's e-CNPJ, 00394460005887).
receita() {
    cat >"$TMP/receita.ext" <<EOF
basicConstraints = critical,CA:FALSE
keyUsage = critical,digitalSignature,nonRepudiation
subjectAltName = otherName:2.16.76.1.3.3;PRINTABLESTRING:00394460005887
EOF
    openssl req -new -newkey rsa:2048 -nodes -keyout "$TMP/receita.key" -out "$TMP/receita.csr" \
        -subj "/C=BR/O=ICP-Brasil/OU=Receita Federal do Brasil (simulada)/CN=RECEITA FEDERAL DO BRASIL:00394460005887" \
        2>/dev/null
    openssl ca -batch -config "$TMP/ca.cnf" -cert "$DIR/ca.pem" -keyfile "$DIR/ca.key" \
        -startdate "$(agora '-1 day')" -enddate "$(agora '+3 years')" -extfile "$TMP/receita.ext" \
        -in "$TMP/receita.csr" -out "$TMP/receita.pem" -notext 2>/dev/null
    openssl pkcs12 -export -inkey "$TMP/receita.key" -in "$TMP/receita.pem" \
        -name "RECEITA FEDERAL DO BRASIL" -passout pass: -out "$DIR/receita.pfx"
    chmod 600 "$DIR/receita.pfx"
}

if [ "$SO_ALFA" -eq 1 ]; then
    # The authority and the password stay; only what is missing is made.
    valido_alfa || cliente contribuinte-alfa "EMPRESA DEMO LTDA:12ABC345000188" 12ABC345000188 \
        "$(agora '-1 day')" "$(agora '+3 years')"
    valido_receita || receita
    { valido_alfa && valido_receita; } ||
        { echo "certs.sh: the certificates made in $DIR do not check out" >&2; exit 1; }
    echo "certs.sh: missing certificates written to $DIR"
    exit 0
fi

# The e-CNPJ of the alphanumeric demo company (root 12ABC345, head office 0001).
cliente contribuinte-alfa "EMPRESA DEMO LTDA:12ABC345000188" 12ABC345000188 \
    "$(agora '-1 day')" "$(agora '+3 years')"
receita

cliente contribuinte "EMPRESA DEMO LTDA:12345678000195" 12345678000195 \
    "$(agora '-1 day')" "$(agora '+3 years')"
cliente expirado "EMPRESA DEMO LTDA:12345678000195" 12345678000195 \
    "$(agora '-2 years')" "$(agora '-1 year')"
cliente outro "OUTRA EMPRESA TESTE SA:11222333000181" 11222333000181 \
    "$(agora '-1 day')" "$(agora '+3 years')"

# The simulator's server certificate.
cat >"$TMP/servidor.ext" <<EOF
basicConstraints = critical,CA:FALSE
keyUsage = critical,digitalSignature,keyEncipherment
extendedKeyUsage = serverAuth
subjectAltName = DNS:localhost,IP:127.0.0.1
EOF
openssl req -new -newkey rsa:2048 -nodes -keyout "$DIR/servidor.key" -out "$TMP/servidor.csr" \
    -subj "/C=BR/O=Receita Simulada/CN=localhost" 2>/dev/null
openssl ca -batch -config "$TMP/ca.cnf" -cert "$DIR/ca.pem" -keyfile "$DIR/ca.key" \
    -startdate "$(agora '-1 day')" -enddate "$(agora '+3 years')" -extfile "$TMP/servidor.ext" \
    -in "$TMP/servidor.csr" -out "$DIR/servidor.pem" -notext 2>/dev/null
chmod 600 "$DIR/servidor.key" "$DIR/ca.key"
chmod 644 "$DIR/ca.pem" "$DIR/servidor.pem"

{ valido && valido_alfa && valido_receita; } || { echo "certs.sh: the certificates made in $DIR do not check out" >&2; exit 1; }
echo "certs.sh: test certificates written to $DIR"
