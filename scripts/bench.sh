#!/usr/bin/env bash
# Builds in release mode and runs every benchmark, each printing its figures as
# ratios against a baseline measured in the same run.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"
export REINF_BUILD_DIR="${REINF_BUILD_DIR:-$ROOT/build-release}"
export REINF_BUILD_TYPE=Release
./scripts/install-deps.sh
./scripts/build.sh
./scripts/pg.sh start
./scripts/certs.sh
# The benchmarks load demo months, whose certificate password is stored encrypted under
# the installation's key.
if [ -f scripts/chave-senhas.sh ]; then
    # shellcheck source=scripts/chave-senhas.sh
    . scripts/chave-senhas.sh
fi
export REINF_BENCH_PG="$(./scripts/pg.sh url)"
export QT_QPA_PLATFORM=offscreen
ran=0
for b in "$REINF_BUILD_DIR"/bin/bench-*; do
    [ -x "$b" ] || continue
    echo "== $(basename "$b")"
    "$b"
    ran=1
done
for s in bench/*/run.sh; do
    [ -x "$s" ] || continue
    echo "== $s"
    "$s"
    ran=1
done
[ "$ran" = 1 ] || echo "no benchmark is built yet"
