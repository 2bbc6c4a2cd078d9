#!/usr/bin/env bash
# Cold start to the first presented frame, and peak memory of the game scene, side by side with
# the smallest SDL2 program (tools/sdl_baseline), under one Xvfb in one run.
# Usage: tools/measure-start.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
RUNS=${2:-15}
source tests/smoke/display.bash
start_display
export SDL_AUDIODRIVER=dummy
data=$(mktemp -d)
stat() { "$BUILD/tools/runstat/runstat" "$@" 2>&1 >/dev/null | grep -o 'wall_ms=[0-9.]* maxrss_kb=[0-9]*' | tail -1; }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
: >"$data/base" ; : >"$data/game"; : >"$data/base_mem"; : >"$data/game_mem"
# warm the file cache once so that both sides start from the same state
"$BUILD/tools/sdl_baseline/sdl-baseline" 1 >/dev/null 2>&1 || true
"$BUILD/app/topple" --data-dir "$data/d" --scene Main --frames 1 >/dev/null 2>&1 || true
for _ in $(seq 1 "$RUNS"); do
  b=$(stat "$BUILD/tools/sdl_baseline/sdl-baseline" 1)
  g=$(stat "$BUILD/app/topple" --data-dir "$data/d" --scene Main --frames 1)
  echo "$b" | sed 's/.*wall_ms=\([0-9.]*\).*/\1/' >>"$data/base"
  echo "$g" | sed 's/.*wall_ms=\([0-9.]*\).*/\1/' >>"$data/game"
done
# peak memory of the game scene over a few seconds of play against the baseline showing as long
mb=$(stat "$BUILD/tools/sdl_baseline/sdl-baseline" 120 | sed 's/.*maxrss_kb=//')
mg=$(stat "$BUILD/app/topple" --data-dir "$data/d" --scene Main --frames 120 | sed 's/.*maxrss_kb=//')
bs=$(median <"$data/base"); gs=$(median <"$data/game")
echo "cold start to first frame (median of $RUNS): baseline ${bs} ms, topple ${gs} ms, ratio $(awk "BEGIN{printf \"%.2f\", $gs/$bs}") (target <= 1.30)"
echo "peak resident memory: baseline $((mb / 1024)) MB, topple $((mg / 1024)) MB, difference $(((mg - mb) / 1024)) MB (target <= 30 MB)"
rm -rf "$data"
