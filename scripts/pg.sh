#!/usr/bin/env bash
# The project's private PostgreSQL cluster.
#   pg.sh start    initialise (first time) and start the cluster, create the database
#   pg.sh stop     stop it
#   pg.sh status   say whether it runs
#   pg.sh psql     open psql on the project's database (extra arguments go to psql)
#   pg.sh url      print the libpq connection string of the project's database
# With REINF_DB set (a libpq connection string of a server of your own) start and
# stop do nothing, and url prints REINF_DB.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PGBIN="${REINF_PGBIN:-/usr/lib/postgresql/15/bin}"
# Each checkout gets its own port, so that two clones can run side by side.
PORT="${REINF_PG_PORT:-$((40000 + $(printf '%s' "$ROOT" | cksum | cut -d" " -f1) % 20000))}"
DBNAME="${REINF_PG_DBNAME:-reinf}"
VAR="$ROOT/.var/pg"

# PostgreSQL refuses to run as root: as root the server runs as the system user
# 'postgres'; otherwise as the calling user.
if [ "$(id -u)" -eq 0 ]; then
    RUNAS=(runuser -u postgres --)
    PGUSER_NAME=postgres
else
    RUNAS=()
    PGUSER_NAME="$(id -un)"
fi

# The server user must reach the data folder. When the checkout lies below a
# folder it cannot enter, the cluster lives in /var/tmp and .var/pg points at it.
prepare_dirs() {
    mkdir -p "$ROOT/.var"
    if [ ! -e "$VAR" ]; then
        if [ "$(id -u)" -eq 0 ] && ! runuser -u postgres -- test -x "$ROOT/.var"; then
            local alt
            alt="/var/tmp/reinf-pg-$(printf '%s' "$ROOT" | md5sum | cut -c1-12)"
            install -d -o postgres -g postgres -m 700 "$alt"
            ln -s "$alt" "$VAR"
        else
            mkdir -p "$VAR"
        fi
    fi
    if [ "$(id -u)" -eq 0 ]; then
        chown postgres:postgres "$(readlink -f "$VAR")"
        chmod 700 "$(readlink -f "$VAR")"
    fi
    DATA="$(readlink -f "$VAR")/data"
    SOCK="$(readlink -f "$VAR")/run"
    if [ "$(id -u)" -eq 0 ]; then
        install -d -o postgres -g postgres -m 700 "$DATA"
        install -d -o postgres -g postgres -m 755 "$SOCK"
    else
        mkdir -p "$DATA" "$SOCK"
        chmod 700 "$DATA"
    fi
}

url() {
    if [ -n "${REINF_DB:-}" ]; then
        printf '%s\n' "$REINF_DB"
    else
        prepare_dirs
        printf 'host=%s port=%s dbname=%s user=%s\n' "$SOCK" "$PORT" "$DBNAME" "$PGUSER_NAME"
    fi
}

running() {
    "${RUNAS[@]}" "$PGBIN/pg_ctl" -D "$DATA" status >/dev/null 2>&1
}

start() {
    [ -n "${REINF_DB:-}" ] && return 0
    prepare_dirs
    if [ ! -f "$DATA/PG_VERSION" ]; then
        "${RUNAS[@]}" "$PGBIN/initdb" -D "$DATA" --auth=trust --encoding=UTF8 \
            --locale=C.UTF-8 --username="$PGUSER_NAME" >/dev/null
    fi
    if ! running; then
        "${RUNAS[@]}" "$PGBIN/pg_ctl" -D "$DATA" -l "$DATA/server.log" -w -t 60 \
            -o "-k $SOCK -p $PORT -c listen_addresses='' -c max_connections=200 -c fsync=off -c synchronous_commit=off -c full_page_writes=off" \
            start >/dev/null
    fi
    if ! "$PGBIN/psql" -h "$SOCK" -p "$PORT" -U "$PGUSER_NAME" -d postgres -tAc \
        "select 1 from pg_database where datname = '$DBNAME'" | grep -q 1; then
        "$PGBIN/createdb" -h "$SOCK" -p "$PORT" -U "$PGUSER_NAME" "$DBNAME"
    fi
}

stop() {
    [ -n "${REINF_DB:-}" ] && return 0
    prepare_dirs
    if running; then
        "${RUNAS[@]}" "$PGBIN/pg_ctl" -D "$DATA" -m fast -w stop >/dev/null
    fi
}

cmd="${1:-status}"
shift || true
case "$cmd" in
start) start ;;
stop) stop ;;
status)
    if [ -n "${REINF_DB:-}" ]; then
        echo "using REINF_DB"
    else
        prepare_dirs
        if running; then echo "running on $SOCK port $PORT"; else echo "stopped"; exit 3; fi
    fi
    ;;
url) url ;;
psql) exec "$PGBIN/psql" "$(url)" "$@" ;;
*)
    echo "usage: $0 start|stop|status|psql|url" >&2
    exit 2
    ;;
esac
