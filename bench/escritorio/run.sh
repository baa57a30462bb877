#!/usr/bin/env bash
# The accounting office's month at size: N companies (default 200) of about the demo month
# each, against receita-sim with a 300 ms round trip and 2 s of processing per batch, run by
# reinf-escritorio with 16 companies in flight against the same command with 1 in flight.
# The sequential run is measured on a sample of companies (default 8) and extrapolated to
# N; the report says so. Figures printed:
#   - wall time: sequential (extrapolated), parallel, and their ratio;
#   - CPU (user + system of the worker and every company process) per accepted event;
#   - resident memory of the worker and its company processes, sampled every second: the
#     median of the first and of the last quarter of the parallel run, and their ratio;
#   - PostgreSQL connections of the run's database, sampled: the most seen against the
#     companies in flight.
# Settings (environment): BENCH_ESCRITORIO_EMPRESAS (200), BENCH_ESCRITORIO_AMOSTRA (8),
# BENCH_ESCRITORIO_PARALELO (16), BENCH_ESCRITORIO_TAMANHO (service invoices a month, 200),
# BENCH_ESCRITORIO_ESCALA (the demo loader's --scale: suppliers, 5); REINF_TIMEOUT_MS (20000).
# BENCH_SEM_BUILD=1 skips the build (a build of the same folder is running).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$ROOT"
BUILD="${REINF_BUILD_DIR:-$ROOT/build}"
N="${BENCH_ESCRITORIO_EMPRESAS:-200}"
AMOSTRA="${BENCH_ESCRITORIO_AMOSTRA:-8}"
PARALELO="${BENCH_ESCRITORIO_PARALELO:-16}"
TAMANHO="${BENCH_ESCRITORIO_TAMANHO:-200}"
ESCALA="${BENCH_ESCRITORIO_ESCALA:-5}"
[ "$N" -ge 3 ] || N=3
[ "$AMOSTRA" -le $((N - 2)) ] || AMOSTRA=$((N - 2))

[ "${BENCH_SEM_BUILD:-0}" = 1 ] || ./scripts/build.sh --target reinf reinf-host reinf-escritorio receita-sim reinf-xml >/dev/null
./scripts/pg.sh start >/dev/null
./scripts/certs.sh >/dev/null
. ./scripts/chave-senhas.sh
ADMIN="${REINF_BENCH_PG:-$(./scripts/pg.sh url)}"
BASE=bench_escritorio
psql "$ADMIN" -qXc "drop database if exists $BASE" -c "create database $BASE" >/dev/null
URL="$ADMIN dbname=$BASE"

VAR="$ROOT/.var/bench-escritorio"
mkdir -p "$VAR"
export REINF_SIM_VAR="$VAR/sim" REINF_ESCRITORIO_DIR="$VAR"
./scripts/sim.sh limpar >/dev/null 2>&1 || true
./scripts/sim.sh start >/dev/null
trap './scripts/sim.sh stop >/dev/null 2>&1 || true' EXIT
printf 'atraso_ms=300\natraso_processamento_ms=2000\n' >"$REINF_SIM_VAR/controle.ini"
export REINF_SERVICOS="$REINF_SIM_VAR/servicos.ini" REINF_CA_BUNDLE="$ROOT/.var/certs/ca.pem"
# One request may take 20 s, not the default 5: on 2 cores shared with the simulator and
# PostgreSQL, a batch of 50 events checked while 15 others are can outlast 5 s, and a request
# cut short leaves its events in doubt, to be settled and sent again (the same setting for
# both runs).
export REINF_TIMEOUT_MS="${REINF_TIMEOUT_MS:-20000}"
mkdir -p "$BUILD/bin/Lib/Schemas"
ln -sfn "$ROOT/schemas/reinf" "$BUILD/bin/Lib/Schemas/Reinf"

SEQ=2026-05 PAR=2026-06
echo "loading $N companies x 2 months (about $TAMANHO service invoices each)"
for m in "$SEQ" "$PAR"; do
    REINF_BUILD_DIR="$BUILD" db/demo/carregar.sh "$URL" --scale "$ESCALA" --month "$m" \
        --escritorio "$N" --tamanho "$TAMANHO" >/dev/null
done

# run NAME MONTH IN-FLIGHT COMPANIES: runs the worker, sampling its memory and the database's
# connections every second; leaves "wall user system" in $VAR/NAME.time.
run() {
    local nome="$1" mes="$2" paralelo="$3" empresas="$4"
    : >"$VAR/$nome.rss"
    : >"$VAR/$nome.conexoes"
    REINF_DB="$URL" /usr/bin/time -f "%e %U %S" -o "$VAR/$nome.time" \
        "$BUILD/bin/reinf-escritorio" --competencia "$mes" --empresas "$empresas" \
        --paralelo "$paralelo" --relatorio "$VAR/$nome" --silencioso &
    local pid=$!
    while kill -0 "$pid" 2>/dev/null; do
        # The worker (the child of time) and its company processes: "worker-kB processes kB".
        local trabalhador filhos n=0 total=0 kb
        trabalhador="$(ps -o pid= --ppid "$pid" 2>/dev/null | tr -d ' ' | head -1)"
        if [ -n "$trabalhador" ]; then
            filhos="$(ps -o pid= --ppid "$trabalhador" 2>/dev/null || true)"
            for p in $filhos; do
                kb="$(awk '/^VmRSS:/ {print $2}' "/proc/$p/status" 2>/dev/null || true)"
                [ -n "$kb" ] && { n=$((n + 1)); total=$((total + kb)); }
            done
            kb="$(awk '/^VmRSS:/ {print $2}' "/proc/$trabalhador/status" 2>/dev/null || true)"
            echo "${kb:-0} $n $total" >>"$VAR/$nome.rss"
        fi
        psql "$ADMIN" -qtAXc "select count(*) from pg_stat_activity where datname = '$BASE'" \
            >>"$VAR/$nome.conexoes" 2>/dev/null || true
        sleep 1
    done
    wait "$pid" || true
}

# The sample starts at company 1003: company 1002's certificate has expired (it fails at
# once, which would flatter the sequential figure).
codigos() { seq -s, "$1" "$2"; }
aceitos() {
    psql "$URL" -qtAXc "select count(*) from dravo_fis.reinf_evento e join dravo_fis.reinf_apuracao a using (id_reinf_apuracao) where a.codigo_empresa > 1000 and a.data_inicial = date '$1-01' and e.situacao_rfb = 'A'"
}

echo "sequential: $AMOSTRA companies, 1 in flight"
run seq "$SEQ" 1 "$(codigos 1003 $((1002 + AMOSTRA)))"
echo "parallel: $N companies, $PARALELO in flight"
run par "$PAR" "$PARALELO" "$(codigos 1001 $((1000 + N)))"

# (time writes "Command exited with non-zero status 1" first when a company failed.)
read -r seq_wall seq_user seq_sys < <(tail -1 "$VAR/seq.time")
read -r par_wall par_user par_sys < <(tail -1 "$VAR/par.time")
seq_ev="$(aceitos "$SEQ")"
par_ev="$(aceitos "$PAR")"
par_ok="$(psql "$URL" -qtAXc "select count(*) filter (where situacao = 'ENVIADO') || ' Enviado, ' || count(*) filter (where situacao <> 'ENVIADO') || ' not, ' || sum(tentativas) - count(*) || ' companies taken again after a failed exchange' from dravo_fis.reinf_escritorio_trabalho where competencia = date '$PAR-01'")"
python3 - "$VAR" "$N" "$AMOSTRA" "$PARALELO" "$seq_wall" "$seq_user" "$seq_sys" "$seq_ev" \
    "$par_wall" "$par_user" "$par_sys" "$par_ev" "$par_ok" <<'PY'
import statistics, sys
var, n, amostra, paralelo = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
sw, su, ss, sev, pw, pu, ps, pev = map(float, sys.argv[5:13])
ok = sys.argv[13]
seq_n = sw / amostra * n
print(f"companies {n}; parallel run: {ok}; accepted events {int(pev)} ({pev / n:.0f} per company)")
print(f"sequential, 1 in flight: {sw:.1f} s for {amostra} companies "
      f"-> {seq_n:.0f} s extrapolated to {n} (measured on the sample, not run whole)")
print(f"parallel, {paralelo} in flight: {pw:.1f} s")
print(f"speed-up: {seq_n / pw:.1f}x")
print(f"CPU per accepted event (worker + company processes, user+system): "
      f"sequential {1000 * (su + ss) / max(sev, 1):.1f} ms, parallel {1000 * (pu + ps) / max(pev, 1):.1f} ms")
amostras = [tuple(map(int, l.split())) for l in open(f"{var}/par.rss") if len(l.split()) == 3]
if len(amostras) >= 8:
    q = len(amostras) // 4
    def med(xs):
        return statistics.median(xs) / 1024 if xs else float("nan")
    w1, w2 = med([a[0] for a in amostras[:q]]), med([a[0] for a in amostras[-q:]])
    # Per company process, over the samples with every slot busy (the tail has fewer).
    cheio = [a for a in amostras if a[1] >= paralelo]
    q2 = max(1, len(cheio) // 4)
    c1 = med([a[2] / a[1] for a in cheio[:q2]])
    c2 = med([a[2] / a[1] for a in cheio[-q2:]])
    print(f"resident memory, sampled each second: worker {w1:.0f} MiB in the first quarter, "
          f"{w2:.0f} MiB in the last (ratio {w2 / w1:.2f}); per company process {c1:.0f} MiB "
          f"early, {c2:.0f} MiB late (ratio {c2 / c1:.2f}); worker and company processes at most "
          f"{max(a[0] + a[2] for a in amostras) / 1024:.0f} MiB")
con = [int(x) for x in open(f"{var}/par.conexoes").read().split() if x.strip()]
if con:
    print(f"PostgreSQL connections of the run: at most {max(con)} with {paralelo} companies in flight "
          f"(+{max(con) - paralelo})")
PY
