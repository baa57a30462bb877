#!/usr/bin/env bash
# Installs every Debian package that the build, the tests and the demo need.
# Idempotent and quiet: when everything is present it only checks and returns.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build pkg-config git ca-certificates
    qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n libgl-dev
    libpq-dev postgresql-15 postgresql-client-15
    libxml2-dev libxml2-utils libxmlsec1-dev xmlsec1 libssl-dev openssl
    libcurl4-openssl-dev libxlsxwriter-dev libcpp-httplib-dev libsqlite3-dev
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth clang-14 libclang-rt-14-dev libfuzzer-14-dev clang-format
    libreoffice-calc libreoffice-core
    fonts-liberation2
    poppler-utils unzip
    # A3 tokens: libp11 gives OpenSSL a key that signs inside the token (the XML signature
    # and the TLS handshake through the same EVP_PKEY) and reads the token's PIN flags;
    # SoftHSM2 is the real token of the tests and the demo, opensc's pkcs11-tool writes
    # the certificates into it, p11-kit's header lets the tests read key attributes.
    libp11-dev softhsm2 opensc libp11-kit-dev
)
# Extra packages can be asked for by the caller (for example the spreadsheet
# program used by the export tests): REINF_EXTRA_PACKAGES="libreoffice-calc".
if [ -n "${REINF_EXTRA_PACKAGES:-}" ]; then
    read -r -a extra <<<"$REINF_EXTRA_PACKAGES"
    PACKAGES+=("${extra[@]}")
fi

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "install-deps: run as root or install sudo; missing: ${missing[*]}" >&2; exit 1; }
    SUDO="sudo"
fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
