#!/usr/bin/env bash
# The web game.
#   bash scripts/web.sh          builds it into build-web/ (topple.html, .js, .wasm, .data); the
#                                first run also builds its libraries (scripts/web/deps.sh)
#   bash scripts/web.sh serve [PORT]   serves build-web/ on localhost (port 8000)
#   bash scripts/web.sh test     builds it and runs the browser tests (scripts/web/test.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
OUT="$ROOT/build-web"

build() {
  local prefix t0=$SECONDS
  prefix=$(bash scripts/web/deps.sh | tail -n 1)
  export NODE_PATH=/usr/share/nodejs
  export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
  unset PKG_CONFIG_PATH
  local werror=OFF
  [ "${CI:-}" = "true" ] && werror=ON
  emcmake cmake -S . -B "$OUT/cmake" -DCMAKE_BUILD_TYPE=Release -DTOPPLE_WERROR=$werror \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DTOPPLE_WEB_OUTPUT_DIR="$OUT" >/dev/null
  cmake --build "$OUT/cmake" -j "$(nproc)"
  echo "web: built $OUT/topple.html in $((SECONDS - t0)) s"
}

case "${1:-build}" in
build) build ;;
serve) exec python3 scripts/web/serve.py "$OUT" "${2:-8000}" ;;
test)
  build
  exec bash scripts/web/test.sh
  ;;
*)
  echo "usage: bash scripts/web.sh [build | serve [PORT] | test]" >&2
  exit 2
  ;;
esac
