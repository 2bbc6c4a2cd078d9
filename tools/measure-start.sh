#!/usr/bin/env bash
# Start-up to the first full screen, start-up CPU and peak memory of the game, beside the smallest
# SDL2 program (tools/sdl_baseline presenting every frame), on one private Xvfb screen the size of
# the window.
#
# The first full screen: build/tools/firstscreen/topple-firstscreen launches the program, grabs the
# whole screen every 3 ms and stops the program (SIGTERM) after SETTLE seconds (default 3). The
# settled screen is the last grab; the pixels compared are those that held still over the last
# second (what moves then, the spinning coin and the tutorial's hand, is animation and left out:
# the figure "compared" says how much of the screen was compared). A grab matches when at least
# 99.5 % of the compared pixels equal the settled screen; the time is that of the first grab from
# which on every grab matches, counted from the launch (fork and exec included). One rule for both
# programs.
#
# Start-up CPU: user + system time of all the program's threads from the launch to that grab
# (each thread's run time from /proc, in nanoseconds), and, beside it, until the program ended
# after the stop (rusage: start-up plus the rest of SETTLE seconds plus the exit).
# Peak memory: the peak resident set of the whole run (rusage), at the menu ("MainMenu", where
# the game opens) and in a level ("Main": level 1 of a new player).
#
# Runs alternate, a baseline run before every game run: baseline, menu, baseline, Main, baseline,
# menu cold, baseline, Main cold; figures are medians of RUNS rounds (default 9), ratios are the
# game's median over the baseline's.
# - warm (the figures the targets are for): each scene keeps one data folder (--data-dir) and one
#   XDG_CACHE_HOME for all its runs, filled by untimed runs first (until a run changes neither), so
#   whatever the game and Mesa keep between runs is there, as for a player's later starts.
# - cold: a new, empty data folder and XDG_CACHE_HOME for every run (so Mesa's shader cache is
#   empty too); the system's file cache stays warm. --no-cold leaves these out.
# The baseline keeps one XDG_CACHE_HOME, filled by untimed runs, like the warm runs.
# Targets: start <= 1.3 x the baseline, peak memory <= the baseline + 30 MB, menu and level.
#
# Usage: tools/measure-start.sh [--size WxH] [--settle S] [--no-cold] [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
SIZE=1280x720
SETTLE=3
COLD=1
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --size) SIZE=$2; shift 2 ;;
    --settle) SETTLE=$2; shift 2 ;;
    --no-cold) COLD=0; shift ;;
    -h|--help) sed -n '2,/^set -e/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) args+=("$1"); shift ;;
  esac
done
BUILD=${args[0]:-build}
RUNS=${args[1]:-9}
[[ $SIZE =~ ^([0-9]+)x([0-9]+)$ ]] || { echo "measure-start: --size WxH, not '$SIZE'" >&2; exit 2; }
FIRST=$BUILD/tools/firstscreen/topple-firstscreen
BASE=$BUILD/tools/sdl_baseline/sdl-baseline
GAME=$BUILD/app/topple
for f in "$FIRST" "$BASE" "$GAME"; do
  [ -x "$f" ] || { echo "measure-start: $f is not built" >&2; exit 1; }
done
source tests/smoke/display.bash
work=$(mktemp -d)
mkdir "$work/res"
trap 'stop_display; rm -rf "$work"' EXIT
start_display "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
export SDL_AUDIODRIVER=dummy
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

# One run of CASE; appends the tool's line to $work/CASE (or counts a failure).
run() { # CASE
  local case=$1 dir cmd
  case "$case" in
    base) dir=$work/base; cmd=("$BASE" --size "$SIZE" --seconds 600) ;;
    base-draw) dir=$work/base; cmd=("$BASE" --draw --size "$SIZE" --seconds 600) ;;
    menu|main) dir=$work/warm-$case ;;
    menu-cold|main-cold) dir=$work/cold; rm -rf "$dir" ;;
  esac
  if [ -z "${cmd+x}" ]; then
    local scene=MainMenu
    [[ $case == main* ]] && scene=Main
    cmd=("$GAME" --size "$SIZE" --data-dir "$dir/data" --scene "$scene")
  fi
  mkdir -p "$dir/cache"
  if XDG_CACHE_HOME=$dir/cache "$FIRST" --settle "$SETTLE" --log "$work/log" -- "${cmd[@]}" >>"$work/res/$case" 2>>"$work/errors"; then
    :
  else
    echo "$case" >>"$work/failed"
  fi
}

cases=(menu main)
[ "$COLD" = 1 ] && cases+=(menu-cold main-cold)
# Untimed runs fill the file cache, the baseline's cache folder and each warm scene's folders. Mesa
# keeps compiled shaders under XDG_CACHE_HOME and a run can end before all are written, so they
# repeat (at most six) until a run leaves the cache folder's files and the data folder's names as
# they were.
label() {
  case "$1" in
    base) echo "baseline" ;; menu) echo "menu" ;; main) echo "Main (level 1)" ;;
    menu-cold) echo "menu, cold" ;; main-cold) echo "Main, cold" ;;
  esac
}
folders() { # CASE
  local dir=$work/warm-$1
  [ "$1" = base ] && dir=$work/base
  mkdir -p "$dir/cache" "$dir/data"
  { find "$dir/cache" -type f -printf '%s %p\n'; find "$dir/data" -printf '%p\n' 2>/dev/null; } | sort | md5sum
}
warmups=""
for c in base menu main; do
  for n in 1 2 3 4 5 6; do
    before=$(folders "$c")
    run "$c"
    [ "$(folders "$c")" = "$before" ] && break
  done
  warmups="$warmups $(label "$c") $n,"
  : >"$work/res/$c"
done
for ((i = 1; i <= RUNS; i++)); do
  echo "measure-start: round $i of $RUNS" >&2
  for c in "${cases[@]}"; do
    run base
    run "$c"
  done
done
for _ in 1 2 3; do run base-draw; done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

# The median of field KEY over the runs of CASE.
median() { # CASE KEY
  grep -oE "(^| )$2=[0-9.]+" "$work/res/$1" 2>/dev/null | cut -d= -f2 | sort -n |
    awk '{a[NR]=$1} END {if (NR) print a[int((NR+1)/2)]; else print "nan"}'
}
# The middle half of field KEY over the runs of CASE: "p25-p75".
spread() { # CASE KEY
  grep -oE "(^| )$2=[0-9.]+" "$work/res/$1" 2>/dev/null | cut -d= -f2 | sort -n |
    awk '{a[NR]=$1} END {if (NR) printf "%.0f-%.0f", a[int((NR+3)/4)], a[int((3*NR+3)/4)]; else print "nan"}'
}
runs() { grep -c . "$work/res/$1" 2>/dev/null || true; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN{if (b > 0) printf "%.2f", a / b; else print "nan"}'; }
mib() { awk -v k="$1" 'BEGIN{printf "%.1f", k / 1024}'; }
bf=$(median base first_ms); bc=$(median base cpu_first_ms); bm=$(median base maxrss_kb)
echo "start-up in a ${SIZE} window, medians of $RUNS interleaved rounds (settle ${SETTLE} s; load average $load_before before, $load_after after)"
echo "first full screen: the first screen grab from which on every grab equals the settled screen on >= 99.5 % of the pixels that hold still over its last second"
printf '%-16s %5s %11s %12s %7s %9s %10s %7s %10s %10s %8s\n' "" runs "first (ms)" "middle half" ratio "compared" "CPU to it" ratio "CPU total" "peak (MB)" "vs base"
row() { # CASE
  local c=$1 f cpu t m
  f=$(median "$c" first_ms); cpu=$(median "$c" cpu_first_ms); t=$(median "$c" cpu_ms); m=$(median "$c" maxrss_kb)
  printf '%-16s %5s %11s %12s %7s %9s %10s %7s %10s %10s %8s\n' "$(label "$c")" "$(runs "$c")" "$f" "$(spread "$c" first_ms)" "$(ratio "$f" "$bf")" \
    "$(median "$c" compared)" "$cpu" "$(ratio "$cpu" "$bc")" "$t" "$(mib "$m")" \
    "$(awk -v c="$c" -v a="$m" -v b="$bm" 'BEGIN{if (c == "base") print "-"; else printf "%+.1f", (a - b) / 1024}')"
}
row base
for c in "${cases[@]}"; do row "$c"; done
echo "targets (warm): first full screen <= 1.30 x the baseline, peak memory <= the baseline + 30 MB, menu and Main"
echo "CPU to it: user+sys ms of all threads up to the first full screen; CPU total: until the program ended after the stop at ${SETTLE} s"
echo "untimed runs before the rounds (until the folders held still):${warmups%,}"
echo "for reference, not the target: the baseline drawing one textured pixel a frame peaks at $(mib "$(median base-draw maxrss_kb)") MB (a software GL builds its drawing pipeline for that)"
if [ -s "$work/failed" ]; then
  echo "failed runs: $(sort "$work/failed" | uniq -c | tr '\n' ' ')"
  sort -u "$work/errors" | head -5 | sed 's/^/  /'
fi
