#!/usr/bin/env bash
# Idle CPU of the game sitting in a scene, side by side with the smallest SDL2 program that
# presents every frame (tools/sdl_baseline --seconds), both under one Xvfb at the same time.
# Both start together; after a warm-up (start-up is measured by measure-start.sh) the user and
# system CPU seconds each process spends over the same window are read from /proc (all threads).
# Usage: tools/measure-idle-cpu.sh [BUILD_DIR] [SCENE] [SECONDS] [WARMUP_SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
SCENE=${2:-MainMenu}
WINDOW=${3:-10}
WARMUP=${4:-4}
source tests/smoke/display.bash
start_display
export SDL_AUDIODRIVER=dummy
data=$(mktemp -d)
tick=$(getconf CLK_TCK)
# utime and stime of a process, all its threads, in clock ticks (fields 14 and 15 of stat; the
# name in field 2 is in parentheses and may hold spaces, so count from the closing one).
cpu() { sed 's/.*) //' "/proc/$1/stat" | awk '{print $12, $13}'; }

"$BUILD/tools/sdl_baseline/sdl-baseline" --seconds $((WARMUP + WINDOW + 5)) 2>"$data/base.err" &
base=$!
"$BUILD/app/topple" --data-dir "$data/d" --scene "$SCENE" >"$data/game.out" 2>&1 &
game=$!
sleep "$WARMUP"
read -r bu0 bs0 < <(cpu $base)
read -r gu0 gs0 < <(cpu $game)
load=$(cut -d' ' -f1-3 /proc/loadavg)
sleep "$WINDOW"
read -r bu1 bs1 < <(cpu $base)
read -r gu1 gs1 < <(cpu $game)
kill -TERM $game 2>/dev/null || true
wait $game || true
wait $base || true
secs() { awk -v t="$1" -v k="$tick" 'BEGIN{printf "%.2f", t / k}'; }
bt=$(((bu1 - bu0) + (bs1 - bs0))); gt=$(((gu1 - gu0) + (gs1 - gs0)))
echo "idle CPU over ${WINDOW} s in '$SCENE' (after ${WARMUP} s), load average $load:"
echo "  baseline: user $(secs $((bu1 - bu0))) s + sys $(secs $((bs1 - bs0))) s = $(secs $bt) s  ($(cat "$data/base.err"))"
echo "  topple:   user $(secs $((gu1 - gu0))) s + sys $(secs $((gs1 - gs0))) s = $(secs $gt) s"
echo "  ratio $(awk -v g="$gt" -v b="$bt" 'BEGIN{printf "%.2f", (b > 0 ? g / b : 0)}') (target <= 1.20)"
if grep -q . "$data/game.out"; then
  echo "  game output:"; sed 's/^/    /' "$data/game.out" | head -20
fi
rm -rf "$data"
