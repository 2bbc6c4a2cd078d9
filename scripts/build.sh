#!/usr/bin/env bash
# Configures and builds Topple with every core: `build.sh` or `build.sh gcc` with GCC in build/,
# `build.sh clang` with clang-16 in build-clang/ (BUILD_DIR=... chooses another folder). CI adds
# -Werror. ccache, when installed, caches the compiles; without it the compilers run directly.
# SDL_image, SDL_mixer and SDL_ttf are built once with only what the game uses (scripts/desktop/deps.sh,
# cached under ~/.cache/topple) and linked in; TOPPLE_SYSTEM_MEDIA=1 takes Debian's instead.
# The clang build is the sanitizer build (AddressSanitizer, UndefinedBehaviorSanitizer and the fuzz
# targets, docs/sanitizers.md); a second word chooses: `build.sh clang plain`, `build.sh gcc sanitize`.
# DEBUG_INFO=lines or none builds with less debug information than the default (full), faster.
set -euo pipefail
cd "$(dirname "$0")/.."
COMPILER=${1:-gcc}
case "$COMPILER" in
  gcc) DEFAULT_DIR=build; export CC=${CC:-gcc} CXX=${CXX:-g++} ;;
  clang) DEFAULT_DIR=build-clang; export CC=clang-16 CXX=clang++-16 ;;
  *) echo "build.sh: say gcc or clang, not '$COMPILER'" >&2; exit 2 ;;
esac
DEFAULT_KIND=plain
[ "$COMPILER" = clang ] && DEFAULT_KIND=sanitize
KIND=${2:-$DEFAULT_KIND}
case "$KIND" in
  plain) SANITIZE=OFF FUZZ=OFF ;;
  # libFuzzer comes with clang only.
  sanitize) SANITIZE=ON FUZZ=$([ "$COMPILER" = clang ] && echo ON || echo OFF) ;;
  *) echo "build.sh: say plain or sanitize, not '$KIND'" >&2; exit 2 ;;
esac
BUILD_DIR=${BUILD_DIR:-$DEFAULT_DIR}
WERROR=OFF
[ "${CI:-}" = "true" ] && WERROR=ON
LAUNCHER=""
if command -v ccache >/dev/null; then
  LAUNCHER=ccache
  # Paths count relative to the checkout, so another clone of the same sources (CI's) hits too.
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
  # The precompiled headers (cmake/Precompiled.cmake) are cached only with these.
  export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros}
fi
MEDIA_PREFIX=""
[ "${TOPPLE_SYSTEM_MEDIA:-0}" = 1 ] || MEDIA_PREFIX=$(bash scripts/desktop/deps.sh | tail -n 1)
# The compiler is taken from CC/CXX when the folder is first configured; the launcher every time,
# so a folder configured with ccache still builds once it is gone.
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOPPLE_DEBUG_INFO="${DEBUG_INFO:-full}" -DTOPPLE_WERROR=$WERROR \
  -DTOPPLE_SANITIZE=$SANITIZE -DTOPPLE_FUZZ=$FUZZ -DTOPPLE_MEDIA_PREFIX="$MEDIA_PREFIX" \
  -DCMAKE_C_COMPILER_LAUNCHER=$LAUNCHER -DCMAKE_CXX_COMPILER_LAUNCHER=$LAUNCHER >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)"
