#!/usr/bin/env bash
# Makes the test A3 token: a SoftHSM2 token under .var/softhsm/ holding the test e-CNPJ
# keys, imported as not extractable, each with its certificate (idempotent: when the
# token is there and holds its objects it does nothing).
#
#   softhsm2.conf      SoftHSM2's configuration (SOFTHSM2_CONF), tokens in tokens/
#   pin                the user PIN of the token (mode 600, never printed)
#   token "REINF TESTE A3", objects by id:
#     01  the demo company's e-CNPJ (contribuinte.pfx of certs.sh), label "contribuinte"
#     02  another company's certificate (outro.pfx), label "outro"
#     03  the demo company's expired certificate (expirado.pfx), label "expirado"
#
# The module is SoftHSM2's libsofthsm2.so. Run scripts/certs.sh first (this script
# calls it).
#   --force   makes the token again
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CERTS="${REINF_CERTS_DIR:-$ROOT/.var/certs}"
DIR="${REINF_SOFTHSM_DIR:-$ROOT/.var/softhsm}"
ROTULO="REINF TESTE A3"
MODULO=""
for m in /usr/lib/softhsm/libsofthsm2.so /usr/lib/x86_64-linux-gnu/softhsm/libsofthsm2.so; do
    [ -f "$m" ] && { MODULO="$m"; break; }
done
[ -n "$MODULO" ] || { echo "token.sh: SoftHSM2 is not installed (scripts/install-deps.sh)" >&2; exit 1; }
FORCE=0
[ "${1:-}" = "--force" ] && FORCE=1

umask 077
mkdir -p "$DIR/tokens"
chmod 700 "$DIR"
# Test programs started side by side may each ask for the token: one makes it, the
# others wait and find it made.
exec 9>"$DIR/.trava"
flock 9
"$ROOT/scripts/certs.sh" >/dev/null
export SOFTHSM2_CONF="$DIR/softhsm2.conf"
cat >"$SOFTHSM2_CONF" <<EOF
directories.tokendir = $DIR/tokens/
objectstore.backend = file
log.level = ERROR
slots.removable = true
EOF
PIN="$DIR/pin"

# The token is current when it holds the three keys and its certificate 01 is the
# contributor's certificate of certs.sh (certs.sh may have made new ones).
valido() {
    [ -s "$PIN" ] || return 1
    local lista
    lista="$(pkcs11-tool --module "$MODULO" --token-label "$ROTULO" --login \
        --pin "$(cat "$PIN")" --list-objects 2>/dev/null)" || return 1
    local n
    n="$(grep -c '^Private Key Object' <<<"$lista" || true)"
    [ "$n" -eq 3 ] || return 1
    local atual esperado
    atual="$(pkcs11-tool --module "$MODULO" --token-label "$ROTULO" --read-object \
        --type cert --id 01 2>/dev/null | openssl x509 -inform DER -noout -fingerprint -sha256 2>/dev/null)" || return 1
    esperado="$(openssl pkcs12 -legacy -in "$CERTS/contribuinte.pfx" \
        -passin "file:$CERTS/contribuinte.senha" -nokeys -clcerts 2>/dev/null |
        openssl x509 -noout -fingerprint -sha256)"
    [ -n "$atual" ] && [ "$atual" = "$esperado" ]
}

if [ "$FORCE" -eq 0 ] && valido; then
    exit 0
fi

TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT

# A new token: the old one (if any) is deleted, a new PIN made.
softhsm2-util --delete-token --token "$ROTULO" >/dev/null 2>&1 || true
openssl rand -hex 4 >"$PIN"
chmod 600 "$PIN"
SO="$(openssl rand -hex 8)"
softhsm2-util --init-token --free --label "$ROTULO" --so-pin "$SO" --pin "$(cat "$PIN")" >/dev/null

# importar ID LABEL FILE.pfx: the key (PKCS#8) through softhsm2-util, which marks it
# sensitive and not extractable; the certificate (DER) through pkcs11-tool.
importar() {
    local id="$1" rotulo="$2" pfx="$3"
    openssl pkcs12 -legacy -in "$CERTS/$pfx" -passin "file:$CERTS/contribuinte.senha" \
        -nocerts -nodes 2>/dev/null | openssl pkcs8 -topk8 -nocrypt -out "$TMP/$rotulo.p8"
    openssl pkcs12 -legacy -in "$CERTS/$pfx" -passin "file:$CERTS/contribuinte.senha" \
        -nokeys -clcerts 2>/dev/null | openssl x509 -outform DER -out "$TMP/$rotulo.der"
    softhsm2-util --import "$TMP/$rotulo.p8" --token "$ROTULO" --label "$rotulo" --id "$id" \
        --pin "$(cat "$PIN")" >/dev/null
    pkcs11-tool --module "$MODULO" --token-label "$ROTULO" --login --pin "$(cat "$PIN")" \
        --write-object "$TMP/$rotulo.der" --type cert --id "$id" --label "$rotulo" >/dev/null 2>&1
    rm -f "$TMP/$rotulo.p8"
}
importar 01 contribuinte contribuinte.pfx
importar 02 outro outro.pfx
importar 03 expirado expirado.pfx

valido || { echo "token.sh: the token made in $DIR does not check out" >&2; exit 1; }
echo "token.sh: test token \"$ROTULO\" written to $DIR (module $MODULO)"
