#!/usr/bin/env bash
# Configures and builds Topple with every core: `build.sh` or `build.sh gcc` with GCC in build/,
# `build.sh clang` with clang-16 in build-clang/ (BUILD_DIR=... chooses another folder). CI adds
# -Werror. ccache, when installed, caches the compiles; without it the compilers run directly.
set -euo pipefail
cd "$(dirname "$0")/.."
COMPILER=${1:-gcc}
case "$COMPILER" in
  gcc) DEFAULT_DIR=build; export CC=${CC:-gcc} CXX=${CXX:-g++} ;;
  clang) DEFAULT_DIR=build-clang; export CC=clang-16 CXX=clang++-16 ;;
  *) echo "build.sh: say gcc or clang, not '$COMPILER'" >&2; exit 2 ;;
esac
BUILD_DIR=${BUILD_DIR:-$DEFAULT_DIR}
WERROR=OFF
[ "${CI:-}" = "true" ] && WERROR=ON
LAUNCHER=""
command -v ccache >/dev/null && LAUNCHER=ccache
# The compiler is taken from CC/CXX when the folder is first configured; the launcher every time,
# so a folder configured with ccache still builds once it is gone.
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOPPLE_WERROR=$WERROR \
  -DCMAKE_C_COMPILER_LAUNCHER=$LAUNCHER -DCMAKE_CXX_COMPILER_LAUNCHER=$LAUNCHER >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)"
