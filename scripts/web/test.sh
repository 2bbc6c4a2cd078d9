#!/usr/bin/env bash
# The web game's browser tests: serves build-web/ on a free localhost port and drives Debian's
# headless Chromium over the DevTools protocol (tools/web-test). Screenshots go to SHOTS_DIR
# (build-web/shots by default; SHOTS_DIR=docs/screenshots refreshes web-phone.png and web-tablet.png).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
OUT="$ROOT/build-web"
TESTS="$ROOT/tools/web-test"
SHOTS_DIR=${SHOTS_DIR:-$OUT/shots}

need=()
command -v chromium-headless-shell >/dev/null || need+=(chromium-headless-shell)
command -v node >/dev/null || need+=(nodejs)
command -v npm >/dev/null || need+=(npm)
source "$(dirname "$0")/../lib/packages.bash"
install_packages "web test" "${need[@]}"
# The DevTools client, at the versions of the lock file.
if [ ! -d "$TESTS/node_modules" ] || [ "$TESTS/package-lock.json" -nt "$TESTS/node_modules" ]; then
  (cd "$TESTS" && npm ci --no-fund --no-audit --loglevel=error)
  touch "$TESTS/node_modules"
fi
[ -f "$OUT/topple.html" ] || { echo "web test: no $OUT/topple.html: run bash scripts/web.sh first" >&2; exit 1; }

mkdir -p "$SHOTS_DIR"
log=$(mktemp)
python3 "$ROOT/scripts/web/serve.py" "$OUT" 0 >"$log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; rm -f "$log"' EXIT
for _ in $(seq 50); do
  grep -q "serving" "$log" && break
  sleep 0.1
done
port=$(sed -n 's/.*localhost:\([0-9]*\)\/.*/\1/p' "$log")
[ -n "$port" ] || { cat "$log" >&2; exit 1; }

url="http://localhost:$port/topple.html"
node "$TESTS/smoke.mjs" "$url" "$SHOTS_DIR/menu-phone.png"
# The web app: full screen on a phone and a tablet, offline after the first visit, a new build's
# cache (serves a copy of the page itself).
node "$TESTS/offline.mjs" "$OUT" "$SHOTS_DIR"
for device in phone tablet; do
  node "$TESTS/progress.mjs" "$url" "$SHOTS_DIR/progress-$device.png" $device
done
node "$TESTS/life.mjs" "$url" "$SHOTS_DIR/life-phone.png"
