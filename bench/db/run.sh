#!/usr/bin/env bash
# Benchmark of the assessment routines on a large month.
#   bench/db/run.sh [CONNINFO] [--scale N] [--repeat R]
# Lays a database of its own (reinf_bench_db on the server of CONNINFO, by default the
# project's cluster: scripts/pg.sh url), loads the demo month at scale N (default 100, about
# 100 000 purchase items) and times APURARSERVICOSTOMADOS and APURARCREDITOPESSOAJURIDICA
# against plain INSERT ... SELECT copies of the same source rows made in the same run, R times
# (default 5), each in a transaction rolled back, with VACUUM between runs. Prints the medians
# and the ratios.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BASE=""
ESCALA=100
REPETICOES=5
while [ $# -gt 0 ]; do
    case "$1" in
    --scale) ESCALA="$2"; shift 2 ;;
    --repeat) REPETICOES="$2"; shift 2 ;;
    *) BASE="$1"; shift ;;
    esac
done
if [ -z "$BASE" ]; then
    "$ROOT/scripts/pg.sh" start
    BASE="$("$ROOT/scripts/pg.sh" url)"
fi
BANCO=reinf_bench_db
psql "$BASE" -X -q -v ON_ERROR_STOP=1 -c "DROP DATABASE IF EXISTS $BANCO" -c "CREATE DATABASE $BANCO"
CONN="$BASE dbname=$BANCO"
"$ROOT/db/demo/carregar.sh" "$CONN" --scale "$ESCALA" --month 2024-03 >/dev/null
psql "$CONN" -X -q -c "VACUUM ANALYZE"

RESULTADOS="$(mktemp)"
trap 'rm -f "$RESULTADOS"' EXIT
for _ in $(seq "$REPETICOES"); do
    for medida in 2010_copia_livre 2010_copia_destino 2010_rotina 4020_copia_livre 4020_copia_destino 4020_rotina; do
        { echo "BEGIN; SET LOCAL bench.medida = '$medida';"; cat "$ROOT/bench/db/medir.sql"; echo "ROLLBACK;"; } |
            psql "$CONN" -X -q -tA -F ' ' -v ON_ERROR_STOP=1 >>"$RESULTADOS"
        psql "$CONN" -X -q -c "VACUUM dravo_fis.reinf_evento, dravo_fis.reinf_servicos_tomados, dravo_fis.reinf_4020"
    done
done

awk -v escala="$ESCALA" -v rep="$REPETICOES" '
    NF == 3 { v[$1] = v[$1] " " $2; linhas[$1] = $3 }
    function mediana(lista,   a, n, i, j, t) {
        n = split(lista, a, " ")
        for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] + 0 < a[i] + 0) { t = a[i]; a[i] = a[j]; a[j] = t }
        return (n % 2) ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    END {
        printf "EFD-Reinf database routines, demo month at scale %d, median of %d runs\n", escala, rep
        split("2010:apurarservicostomados 4020:apurarcreditopessoajuridica", rotinas, " ")
        for (k = 1; k <= 2; k++) {
            split(rotinas[k], p, ":")
            r = mediana(v[p[1] "_rotina"]); d = mediana(v[p[1] "_copia_destino"]); l = mediana(v[p[1] "_copia_livre"])
            printf "%-28s %8.1f ms  %7d rows\n", p[2], r, linhas[p[1] "_rotina"]
            printf "  INSERT ... SELECT into its own table   %8.1f ms  %7d rows  ratio %6.2f\n", d, linhas[p[1] "_copia_destino"], r / d
            printf "  INSERT ... SELECT into a bare table    %8.1f ms  %7d rows  ratio %6.2f\n", l, linhas[p[1] "_copia_livre"], r / l
        }
    }' "$RESULTADOS"
