#!/usr/bin/env bash
# Configures and builds into build/ (programs in build/bin, the library in build/lib).
#   REINF_BUILD_DIR   another build folder (default build)
#   REINF_BUILD_TYPE  Debug, Release, RelWithDebInfo (default RelWithDebInfo)
#   extra arguments are handed to cmake --build (for example --target reinf-xml)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${REINF_BUILD_DIR:-$ROOT/build}"
TYPE="${REINF_BUILD_TYPE:-RelWithDebInfo}"
# ccache, when the machine has it, lets several build folders of one checkout
# share what they compiled.
LAUNCHER=""
if command -v ccache >/dev/null; then
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ROOT}" CCACHE_NOHASHDIR=1
    LAUNCHER="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache"
fi
if [ ! -f "$BUILD/build.ninja" ] || ! grep -q "CMAKE_BUILD_TYPE:STRING=$TYPE" "$BUILD/CMakeCache.txt" 2>/dev/null; then
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE="$TYPE" $LAUNCHER ${REINF_CMAKE_ARGS:-} >/dev/null
fi
cmake --build "$BUILD" -j"$(nproc)" "$@"
