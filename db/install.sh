#!/usr/bin/env bash
# Lays or upgrades the database of the Reinf library.
#   db/install.sh CONNINFO        (a libpq connection string, e.g. "host=... port=... dbname=x")
#
# Two kinds of files, applied in this order:
#   db/NNN_name.sql          migrations: each applied once, in its own transaction, and recorded
#                            in dravo.versao_esquema; an applied migration is never run again,
#                            so an existing database is upgraded and never dropped.
#   db/rotinas/NNN_name.sql  stored routines (CREATE OR REPLACE): applied in their own
#                            transaction whenever their content differs from the recorded one.
# Re-running on an up-to-date database changes nothing. Two installers running at the same
# time on one database serialise on an advisory lock.
set -euo pipefail

if [ $# -lt 1 ] || [ -z "$1" ]; then
    echo "usage: $0 CONNINFO" >&2
    exit 2
fi
CONN="$1"
DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# Lock key shared by every installer of this schema ("reinf" in ASCII).
LOCK=1919250030

run_psql() {
    PGOPTIONS="${PGOPTIONS:-} -c client_min_messages=warning" \
        psql "$CONN" -X -q -v ON_ERROR_STOP=1 "$@"
}

# The version table itself, and what it records.
REGISTRADOS="$(
    run_psql -tA -F ' ' <<SQL
BEGIN;
SELECT pg_advisory_xact_lock($LOCK) AS bloqueio \gset
CREATE SCHEMA IF NOT EXISTS dravo;
CREATE TABLE IF NOT EXISTS dravo.versao_esquema (
    arquivo     text PRIMARY KEY,
    tipo        text NOT NULL CHECK (tipo IN ('migracao', 'rotina')),
    checksum    text NOT NULL,
    aplicado_em timestamp NOT NULL DEFAULT localtimestamp,
    aplicado_por text NOT NULL DEFAULT current_user
);
SELECT arquivo, checksum FROM dravo.versao_esquema;
COMMIT;
SQL
)"

# Applies one file when it is due; $1 file, $2 kind, $3 name recorded.
aplicar() {
    local arquivo="$1" tipo="$2" nome="$3" soma
    soma="$(sha256sum "$arquivo" | cut -d' ' -f1)"
    # Nothing to do: skip without opening a connection (the guarded transaction below
    # checks again, under the lock, for installers running at the same time).
    if [ "$tipo" = migracao ] && grep -q "^$nome " <<<"$REGISTRADOS"; then
        return 0
    fi
    if [ "$tipo" = rotina ] && grep -qx "$nome $soma" <<<"$REGISTRADOS"; then
        return 0
    fi
    local condicao
    if [ "$tipo" = migracao ]; then
        condicao="NOT EXISTS (SELECT 1 FROM dravo.versao_esquema WHERE arquivo = '$nome')"
    else
        condicao="NOT EXISTS (SELECT 1 FROM dravo.versao_esquema WHERE arquivo = '$nome' AND checksum = '$soma')"
    fi
    local saida
    if ! saida="$(
        run_psql -tA <<SQL 2>&1
BEGIN;
SELECT pg_advisory_xact_lock($LOCK) AS bloqueio \gset
SELECT $condicao AS aplicar \gset
\if :aplicar
\echo aplicando $nome
\i $arquivo
INSERT INTO dravo.versao_esquema (arquivo, tipo, checksum) VALUES ('$nome', '$tipo', '$soma')
    ON CONFLICT (arquivo) DO UPDATE
    SET checksum = EXCLUDED.checksum, aplicado_em = localtimestamp, aplicado_por = current_user;
\endif
COMMIT;
SQL
    )"; then
        printf '%s\n' "$saida" >&2
        echo "db/install.sh: $nome failed; the database was left as it was before this file" >&2
        exit 1
    fi
    if [ -n "$saida" ]; then
        printf '%s\n' "$saida"
    fi
}

shopt -s nullglob
for f in "$DIR"/[0-9][0-9][0-9]_*.sql; do
    aplicar "$f" migracao "$(basename "$f")"
done
for f in "$DIR"/rotinas/[0-9][0-9][0-9]_*.sql; do
    aplicar "$f" rotina "rotinas/$(basename "$f")"
done
