#!/usr/bin/env bash
# Configures and builds Topple in build/ with every core.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
WERROR=OFF
[ "${CI:-}" = "true" ] && WERROR=ON
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOPPLE_WERROR=$WERROR >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)"
