#!/usr/bin/env bash
# Sets everything up and runs the whole test suite:
# installs the packages, builds, starts PostgreSQL (and what else the tests
# need), lays the template database that every test program copies, runs ctest.
#   extra arguments go to ctest (for example -R Registro)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"
BUILD="${REINF_BUILD_DIR:-$ROOT/build}"

./scripts/install-deps.sh
./scripts/build.sh
./scripts/pg.sh start
./scripts/certs.sh
./scripts/token.sh

# The template database: a fresh copy of the schema for every test program.
URL="$(./scripts/pg.sh url)"
TEMPLATE="${REINF_TEST_TEMPLATE:-reinf_template}"
psql_admin() { psql "$URL" -v ON_ERROR_STOP=1 -qtA "$@"; }
psql_admin -c "select pg_terminate_backend(pid) from pg_stat_activity where datname = '$TEMPLATE'" >/dev/null
psql_admin -c "drop database if exists $TEMPLATE" >/dev/null
psql_admin -c "create database $TEMPLATE" >/dev/null
if [ -x db/install.sh ]; then
    db/install.sh "$URL dbname=$TEMPLATE" >/dev/null
fi
# Left-over databases of test programs that were killed: a test database is named after its
# program and process id, so one whose process still runs here (another run of the suite) is
# left alone; one in use by anybody cannot be dropped anyway.
for d in $(psql_admin -c "select datname from pg_database where datname like 'reinf_t\_%'"); do
    pid="${d##*_}"
    if [[ "$pid" =~ ^[0-9]+$ ]] && kill -0 "$pid" 2>/dev/null; then
        continue
    fi
    psql_admin -c "drop database if exists \"$d\"" >/dev/null || true
done

export REINF_TEST_PG="$URL"
export REINF_TEST_TEMPLATE="$TEMPLATE"
export QT_QPA_PLATFORM=offscreen
cd "$BUILD"
# The durable-send fault programs verify the Receita's signature on every answer and receipt
# lookup; on a loaded machine one of them runs past 15 minutes.
ctest --output-on-failure -j"$(nproc)" --timeout 1800 "$@"
