# Sourced by demo.sh and mes-headless.sh: exports REINF_CHAVE_SENHAS, the installation's key
# of the stored certificate passwords, unless it is set or the REINF_CONFIG file gives it
# (seguranca/chave_senhas). Without either, the demo installation's own key is used: made
# once into .var/chave-senhas (readable by its owner only) and kept.
if [ -z "${REINF_CHAVE_SENHAS:-}" ] &&
    ! { [ -n "${REINF_CONFIG:-}" ] && [ -r "$REINF_CONFIG" ] &&
        grep -Eq '^[[:space:]]*chave_senhas[[:space:]]*=[[:space:]]*[^[:space:]]' "$REINF_CONFIG"; }; then
    _chave_arq="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/.var/chave-senhas"
    if [ ! -s "$_chave_arq" ]; then
        mkdir -p "$(dirname "$_chave_arq")"
        (umask 077 && openssl rand -base64 32 >"$_chave_arq.tmp" && mv -n "$_chave_arq.tmp" "$_chave_arq")
        rm -f "$_chave_arq.tmp"
    fi
    REINF_CHAVE_SENHAS="$(cat "$_chave_arq")"
    export REINF_CHAVE_SENHAS
    unset _chave_arq
fi
