#!/usr/bin/env bash
# Builds the fuzz target of the answer readers with clang 14 (libFuzzer and
# AddressSanitizer) in its own folder, away from the g++ build, and runs it.
#   fuzz/run.sh [seconds]     default 20; for a long run by hand: fuzz/run.sh 3600
#   REINF_FUZZ_DIR            build folder (default build-fuzz)
# The corpus starts from fuzz/corpus and grows in the build folder; a crash
# leaves its input there (crash-*) and the script fails.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="${REINF_FUZZ_DIR:-$ROOT/build-fuzz}"
SECONDS_TO_RUN="${1:-20}"
mkdir -p "$OUT/corpus"
BIN="$OUT/retorno-fuzz"
SRC=("$ROOT/fuzz/RetornoFuzz.cpp" "$ROOT/reinf/troca/Retorno.cpp" "$ROOT/reinf/troca/RetornoXml.cpp")
if [ ! -x "$BIN" ] || [ -n "$(find "${SRC[@]}" "$ROOT/reinf/troca/Retorno.h" "$ROOT/reinf/troca/RetornoXml.h" -newer "$BIN" 2>/dev/null)" ]; then
    # shellcheck disable=SC2046
    clang++-14 -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address -I"$ROOT" \
        $(pkg-config --cflags Qt6Core libxml-2.0) "${SRC[@]}" \
        $(pkg-config --libs Qt6Core libxml-2.0) -o "$BIN"
fi
cp -n "$ROOT"/fuzz/corpus/* "$OUT/corpus/" 2>/dev/null || true
cd "$OUT"
ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" "$BIN" -max_total_time="$SECONDS_TO_RUN" \
    -max_len=65536 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 corpus 2>&1 | tail -15
