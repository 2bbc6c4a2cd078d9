#!/usr/bin/env bash
# CPU of the game in a window, side by side with the smallest SDL2 program that presents every
# frame (tools/sdl_baseline --seconds), in three cases:
#   menu   "MainMenu" left alone (where the game opens);
#   still  "Main", level 1 of a new player, nothing pressed;
#   play   "Main" driven by tools/level-in-play.sh: a pull and release every second, the win and
#          game-over panels closed with Retry, so level 1 is played again and again.
# In each case both programs start at the same moment, each on a private Xvfb screen of its own
# (one window per screen, nothing covering it) the size of the window; after WARMUP seconds
# (start-up is tools/measure-start.sh's) the user + system CPU seconds each process spends over the
# same WINDOW seconds are read from /proc (all threads, dead ones included). Each game run has a new
# data folder (level 1) and both keep one XDG_CACHE_HOME for the whole run of this script.
# Targets: still level <= 1.5 x the baseline, level in play <= 2.5 x, menu <= 1.2 x.
# --shots DIR saves a screenshot of each game run half-way through its window (DIR/CASE.png), to
# see that it really plays; --runs N repeats the three cases N times and adds the median ratios.
# Usage: tools/measure-idle-cpu.sh [--size WxH] [--cases menu,still,play] [--runs N] [--shots DIR]
#                                  [BUILD_DIR] [WINDOW_SECONDS] [WARMUP_SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
SIZE=1280x720
CASES=menu,still,play
RUNS=1
SHOTS=""
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --size) SIZE=$2; shift 2 ;;
    --cases) CASES=$2; shift 2 ;;
    --runs) RUNS=$2; shift 2 ;;
    --shots) SHOTS=$2; shift 2 ;;
    -h|--help) sed -n '2,/^set -e/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) args+=("$1"); shift ;;
  esac
done
BUILD=${args[0]:-build}
WINDOW=${args[1]:-10}
WARMUP=${args[2]:-4}
[[ $SIZE =~ ^([0-9]+)x([0-9]+)$ ]] || { echo "measure-idle-cpu: --size WxH, not '$SIZE'" >&2; exit 2; }
source tests/smoke/display.bash
[ -z "$SHOTS" ] || { need_tools import:imagemagick; mkdir -p "$SHOTS"; }
work=$(mktemp -d)
displays=()
cleanup() {
  local pid
  for pid in "${displays[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
start_display "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
base_display=$DISPLAY
displays+=("$XVFB_PID")
start_display "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
game_display=$DISPLAY
displays+=("$XVFB_PID")
export SDL_AUDIODRIVER=dummy
mkdir -p "$work/base-cache" "$work/game-cache"
tick=$(getconf CLK_TCK)
bash tools/level-in-play.sh $((WARMUP + WINDOW + 60)) >"$work/play.txt"

# utime + stime of a process, all its threads, in clock ticks (fields 14 and 15 of stat; the name
# in field 2 is in parentheses and may hold spaces, so count from the closing one).
cpu() { sed 's/.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'; }
secs() { awk -v t="$1" -v k="$tick" 'BEGIN{printf "%.2f", t / k}'; }

# One case side by side; prints "CASE base_ticks game_ticks load".
measure() { # CASE
  local case=$1 scene=Main extra=() base game b0 g0 b1 g1 load fps
  case "$case" in
    menu) scene=MainMenu ;;
    still) ;;
    play) extra=(--script "$work/play.txt") ;;
    *) echo "measure-idle-cpu: no case '$case' (menu, still, play)" >&2; exit 2 ;;
  esac
  rm -rf "$work/data"
  DISPLAY=$base_display XDG_CACHE_HOME=$work/base-cache "$BUILD/tools/sdl_baseline/sdl-baseline" --size "$SIZE" \
    --seconds $((WARMUP + WINDOW + 5)) 2>"$work/base.err" &
  base=$!
  DISPLAY=$game_display XDG_CACHE_HOME=$work/game-cache "$BUILD/app/topple" --size "$SIZE" --data-dir "$work/data" \
    --scene "$scene" "${extra[@]}" >"$work/game.out" 2>&1 &
  game=$!
  sleep "$WARMUP"
  b0=$(cpu $base); g0=$(cpu $game)
  load=$(cut -d' ' -f1 /proc/loadavg)
  if [ -n "$SHOTS" ]; then
    sleep "$(awk -v w="$WINDOW" 'BEGIN{print w / 2}')"
    DISPLAY=$game_display import -window root "$SHOTS/$case.png"
    sleep "$(awk -v w="$WINDOW" 'BEGIN{print w / 2}')"
  else
    sleep "$WINDOW"
  fi
  b1=$(cpu $base); g1=$(cpu $game)
  kill -TERM $game 2>/dev/null || true
  wait $game || true
  wait $base || true
  if grep -v '^INFO: ' "$work/game.out" | grep -q .; then
    echo "  game output ($case):" >&2; grep -v '^INFO: ' "$work/game.out" | head -10 | sed 's/^/    /' >&2
  fi
  # Frames a second the baseline presented over its whole run: under load it presents fewer and
  # spends less, which makes every ratio larger.
  fps=$(sed -n 's/^frames=\([0-9]*\) seconds=\([0-9.]*\)$/\1 \2/p' "$work/base.err" | awk '{printf "%.0f", $1 / $2}')
  echo "$case $((b1 - b0)) $((g1 - g0)) $load ${fps:-?}"
}

ratio() { awk -v g="$2" -v b="$1" 'BEGIN{if (b > 0) printf "%.2f", g / b; else print "nan"}'; }
target() { case "$1" in menu) echo "<= 1.20" ;; still) echo "<= 1.50" ;; play) echo "<= 2.50" ;; esac; }
echo "CPU over ${WINDOW} s after ${WARMUP} s, a ${SIZE} window, beside sdl-baseline presenting every frame:"
printf '  %-6s %10s %10s %7s %9s %6s %9s\n' case "baseline s" "topple s" ratio target load "base fps"
: >"$work/results"
for ((r = 1; r <= RUNS; r++)); do
  for c in ${CASES//,/ }; do
    read -r name bt gt load fps < <(measure "$c")
    printf '  %-6s %10s %10s %7s %9s %6s %9s\n' "$name" "$(secs "$bt")" "$(secs "$gt")" "$(ratio "$bt" "$gt")" "$(target "$name")" "$load" "$fps"
    echo "$name $(ratio "$bt" "$gt")" >>"$work/results"
  done
done
if [ "$RUNS" -gt 1 ]; then
  for c in ${CASES//,/ }; do
    echo "  median ratio, $c: $(awk -v c="$c" '$1 == c {print $2}' "$work/results" | sort -n |
      awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}') over $RUNS runs ($(target "$c"))"
  done
fi
