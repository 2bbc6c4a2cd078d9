#!/usr/bin/env bash
# Cold start to the first presented frame, and peak memory of the game scene, side by side with
# the smallest SDL2 program (tools/sdl_baseline), under one Xvfb in one run. Both sides run
# alternately; start-up is the median of RUNS runs each, peak memory the median of three each.
# A last line gives, for reference only, the memory of the same program when it also draws one
# pixel of a texture (a software GL builds its drawing pipeline for that; clearing alone never does).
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
: >"$data/draw_mem"
for _ in 1 2 3; do
  stat "$BUILD/tools/sdl_baseline/sdl-baseline" 120 | sed 's/.*maxrss_kb=//' >>"$data/base_mem"
  stat "$BUILD/app/topple" --data-dir "$data/d" --scene Main --frames 120 | sed 's/.*maxrss_kb=//' >>"$data/game_mem"
  stat "$BUILD/tools/sdl_baseline/sdl-baseline" --draw 120 | sed 's/.*maxrss_kb=//' >>"$data/draw_mem"
done
mb=$(median <"$data/base_mem"); mg=$(median <"$data/game_mem"); md=$(median <"$data/draw_mem")
mib() { awk "BEGIN{printf \"%.1f\", ($1) / 1024}"; }
bs=$(median <"$data/base"); gs=$(median <"$data/game")
echo "cold start to first frame (median of $RUNS): baseline ${bs} ms, topple ${gs} ms, ratio $(awk "BEGIN{printf \"%.2f\", $gs/$bs}") (target <= 1.30)"
echo "peak resident memory (median of 3): baseline $(mib "$mb") MB, topple $(mib "$mg") MB, difference $(mib "$mg - $mb") MB (target <= 30 MB)"
echo "  for reference, not the target: the baseline drawing one textured pixel a frame $(mib "$md") MB, topple $(mib "$mg - $md") MB above it"
rm -rf "$data"
