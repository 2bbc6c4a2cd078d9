#!/usr/bin/env bash
# The web game's speed beside the native game's on this machine: headless Chromium with software GL
# (tools/web-test/measure.mjs) against topple under Xvfb, both at 1280 x 720. Prints four figures:
#   1. start-up: navigation to the first drawn menu frame (a first visit each time, in a browser
#      already running) against the native cold start to its first presented frame of the menu;
#      medians of RUNS runs each; then the floor under it (tools/web-test/floor.html: the same code
#      compiled and instantiated and the same content fetched, one frame cleared) the same way
#   2. the download (html, js, wasm, data) compressed with gzip -9 and brotli (quality 11)
#   3. frame work of a busy level (jungle 99, a crate pyramid whose stored winning play breaks 24
#      things with three balls), played by the same script on both sides with --fixed-step, timed
#      by the game's --frame-times from its first press on; medians over PLAYS plays each
#   4. CPU of the still menu against an empty page that runs a requestAnimationFrame loop, side by
#      side over the same window
# It measures; it is not a test (not run by ctest or CI). Needs build/ (scripts/build.sh),
# build-web/ (scripts/web.sh) and the browser tests' packages (bash scripts/web.sh test installs them).
# Usage: [BUILD=build] [WEB=build-web] [START_ONLY=1] [WEB_BEFORE=DIR] tools/measure-web.sh [RUNS] [PLAYS]
# (other builds to measure; START_ONLY stops after the first figure; WEB_BEFORE, another build of
# the page, takes turns with WEB in every run of the first figure, which it gets too)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
RUNS=${1:-7}
PLAYS=${2:-3}
BUILD=${BUILD:-$ROOT/build}
WEB=${WEB:-$ROOT/build-web}
TESTS=$ROOT/tools/web-test
for f in "$BUILD/app/topple" "$BUILD/tools/runstat/runstat" "$WEB/topple.html"; do
  [ -e "$f" ] || { echo "measure-web: no $f (bash scripts/build.sh; bash scripts/web.sh)" >&2; exit 1; }
done
# The page is served through links to its files: they must name it from anywhere.
WEB=$(cd "$WEB" && pwd)
if [ ! -d "$TESTS/node_modules" ]; then (cd "$TESTS" && npm ci --no-fund --no-audit --loglevel=error); fi

work=$(mktemp -d)
server=
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null
  stop_display
  rm -rf "$work"
}
source tests/smoke/display.bash
trap cleanup EXIT
start_display 1280 720
export SDL_AUDIODRIVER=dummy
# The page's files, and beside them the floor's page.
mkdir "$work/site"
ln -s "$WEB"/* "$work/site/"
ln -s "$TESTS/floor.html" "$work/site/floor.html"
if [ -n "${WEB_BEFORE:-}" ]; then
  mkdir "$work/site/before"
  ln -s "$(cd "$WEB_BEFORE" && pwd)"/* "$work/site/before/"
fi
python3 scripts/web/serve.py "$work/site" 0 >"$work/serve.log" 2>&1 &
server=$!
for _ in $(seq 50); do grep -q serving "$work/serve.log" && break; sleep 0.1; done
port=$(sed -n 's/.*localhost:\([0-9]*\)\/.*/\1/p' "$work/serve.log")
[ -n "$port" ] || { cat "$work/serve.log" >&2; exit 1; }
url="http://localhost:$port/topple.html"

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN{printf "%.2f", (b > 0 ? a / b : 0)}'; }
met() { awk -v r="$1" -v t="$2" 'BEGIN{print (r <= t ? "met" : "MISSED")}'; }
echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"

# 1. Start-up. The native game's files are in the file cache after this first run, as the page's
# are for the local server.
"$BUILD/app/topple" --data-dir "$work/warm" --frames 1 >/dev/null 2>&1 || true
# The sides take turns (measure.mjs runs the native game before each visit), so that both meet the
# same load of a shared machine.
pages=$url
[ -n "${WEB_BEFORE:-}" ] && pages="${url%/*}/before/topple.html,$url"
node "$TESTS/measure.mjs" start "$pages" "$RUNS" \
  "$BUILD/tools/runstat/runstat" "$BUILD/app/topple" --data-dir "$work/start{i}" --size 1280x720 --frames 1 >"$work/start"
sed -n 's/^native_ms //p' "$work/start" >"$work/native_start"
if [ -n "${WEB_BEFORE:-}" ]; then
  sed -n 's/^start_ms //p' "$work/start" >"$work/before_start"
  sed -n 's/^start_ms_1 //p' "$work/start" >"$work/web_start"
  bs=$(median <"$work/before_start")
else
  sed -n 's/^start_ms //p' "$work/start" >"$work/web_start"
fi
ns=$(median <"$work/native_start"); ws=$(median <"$work/web_start"); r=$(ratio "$ws" "$ns")
echo
echo "1. first drawn menu frame (median of $RUNS): browser $ws ms, native $ns ms, ratio $r (target <= 1.5): $(met "$r" 1.5)"
echo "   browser runs: $(tr '\n' ' ' <"$work/web_start")ms; native: $(tr '\n' ' ' <"$work/native_start")ms"
if [ -n "${WEB_BEFORE:-}" ]; then
  echo "   the page before ($WEB_BEFORE), in the same runs: $bs ms, ratio $(ratio "$bs" "$ns"); runs: $(tr '\n' ' ' <"$work/before_start")ms"
fi
node "$TESTS/measure.mjs" start "${url%/*}/floor.html" "$RUNS" \
  "$BUILD/tools/runstat/runstat" "$BUILD/app/topple" --data-dir "$work/floor{i}" --size 1280x720 --frames 1 >"$work/floor"
sed -n 's/^native_ms //p' "$work/floor" >"$work/native_floor"
sed -n 's/^start_ms //p' "$work/floor" >"$work/web_floor"
fs=$(median <"$work/web_floor"); nf=$(median <"$work/native_floor")
echo "   the floor (the same code compiled and instantiated, the content fetched, one frame cleared):"
echo "   $fs ms, native $nf ms in the same turns, ratio $(ratio "$fs" "$nf"); runs: $(tr '\n' ' ' <"$work/web_floor")ms"

[ "${START_ONLY:-0}" = 1 ] && exit 0

# 2. The download.
raw=0 gz=0 br=0
for f in topple.html topple.js topple.wasm topple.data; do
  raw=$((raw + $(stat -c %s "$WEB/$f")))
  gz=$((gz + $(gzip -9c "$WEB/$f" | wc -c)))
  br=$((br + $(node -e '
    const z = require("zlib"), fs = require("fs");
    const q = { params: { [z.constants.BROTLI_PARAM_QUALITY]: 11, [z.constants.BROTLI_PARAM_LGWIN]: 24 } };
    console.log(z.brotliCompressSync(fs.readFileSync(process.argv[1]), q).length);' "$WEB/$f")))
done
mb() { awk -v b="$1" 'BEGIN{printf "%.2f", b / 1e6}'; }
echo
echo "2. download (html + js + wasm + data): $(mb $raw) MB, gzip -9 $(mb $gz) MB, brotli $(mb $br) MB (target <= 5 MB): $(met "$(mb $gz)" 5)"
for f in topple.html topple.js topple.wasm topple.data; do
  echo "   $f: $(stat -c %s "$WEB/$f") bytes, gzip -9 $(gzip -9c "$WEB/$f" | wc -c)"
done

# 3. Frame work of a busy level: from the menu, level 99 of the Jungle chapter (index 98) is picked
# at frame 30 and its stored play follows, 30 frames later.
shift_by=30
{
  echo "$shift_by call MenuManager MenuManager.SelectLevel 98"
  grep -v '^#' tests/levels/jungle/99.txt | awk -v s=$shift_by 'NF { $1 = $1 + s; print }'
} >"$work/play.txt"
first=$(awk 'NR == 2 {print $1}' "$work/play.txt")
frames=1000
for i in $(seq 1 "$PLAYS"); do
  # No vsync: under Xvfb a present would wait for the display inside the timed work.
  SDL_RENDER_VSYNC=0 "$BUILD/app/topple" --data-dir "$work/play$i" --size 1280x720 --fixed-step --frames $frames \
    --frame-times "$first" --script "$work/play.txt" --trace "$work/trace$i" 2>/dev/null | grep '^topple: frame work' >>"$work/native_frames"
  outcome=$(grep '"ev":"outcome"' "$work/trace$i" | sed 's/.*"frame":\([0-9]*\).*"result":"\([a-z]*\)".*/\2@\1/' | paste -sd,)
  echo "outcome=${outcome:-none} clones=$(grep -c '"ev":"clone"' "$work/trace$i")" >>"$work/native_play"
  node "$TESTS/measure.mjs" frames "$url" "$work/play.txt" $frames "$first" >"$work/web$i"
  sed -n 's/^frame_work //p' "$work/web$i" >>"$work/web_frames"
  sed -n 's/^play //p' "$work/web$i" >>"$work/web_play"
done
figure() { sed -n "s/.* $1 \([0-9.]*\) ms.*/\1/p" "$2" | median; }
nm=$(figure median "$work/native_frames"); wm=$(figure median "$work/web_frames")
na=$(figure mean "$work/native_frames"); wa=$(figure mean "$work/web_frames")
ni=$(figure "a frame every" "$work/native_frames"); wi=$(figure "a frame every" "$work/web_frames")
r=$(ratio "$wm" "$nm")
echo
echo "3. frame work of jungle level 99 from its first press (medians of $PLAYS plays): browser median $wm ms (mean $wa),"
echo "   native median $nm ms (mean $na), ratio $r (target <= 2): $(met "$r" 2)"
echo "   a frame every: browser $wi ms, native $ni ms (the drawing a browser's GPU process and a software GL"
echo "   finish after the present call shows here)"
paste -d'\n' "$work/web_frames" "$work/native_frames" | sed 's/^topple: /   /' | awk '{print (NR % 2 ? "   browser:" : "   native: ") $0}'
echo "   what the plays did: browser $(sort "$work/web_play" | uniq -c | tr -s ' ' | tr '\n' ';') native $(sort "$work/native_play" | uniq -c | tr -s ' ' | tr '\n' ';')"

# 4. Idle menu CPU.
node "$TESTS/measure.mjs" idle "$url" 4 10 >"$work/idle"
cpu() { sed -n "s/^idle_$1 .*$2=\([0-9.]*\).*/\1/p" "$work/idle"; }
ga=$(cpu game all); ea=$(cpu empty all); gm=$(cpu game main_thread); em=$(cpu empty main_thread)
r=$(ratio "$ga" "$ea")
echo
echo "4. idle menu CPU over 10 s (after 4 s): browser's processes $ga s (page's main thread $gm s), empty rAF page $ea s"
echo "   ($em s), ratio $r (target <= 1): $(met "$r" 1)"
sed 's/^idle_/   /' "$work/idle"
echo
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
