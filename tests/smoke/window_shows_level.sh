#!/usr/bin/env bash
# The real SDL2 path: the game scene renders in a window under Xvfb and the screenshot shows the
# level, not a blank or black frame.
set -euo pipefail
TOPPLE=$1
SRC=$2
source "$SRC/tests/smoke/display.bash"
need_tools convert:imagemagick
start_display
trap stop_display EXIT
work=$(mktemp -d)
echo "40 screenshot $work/shot.png" >"$work/script.txt"
SDL_AUDIODRIVER=dummy "$TOPPLE" --data-dir "$work/data" --scene Main --frames 45 --script "$work/script.txt" \
  --trace "$work/trace.jsonl"
test -s "$work/shot.png" || { echo "no screenshot"; exit 1; }
colours=$(convert "$work/shot.png" -format %k info:)
mean=$(convert "$work/shot.png" -colorspace Gray -format '%[fx:int(mean*1000)]' info:)
spread=$(convert "$work/shot.png" -colorspace Gray -format '%[fx:int(standard_deviation*1000)]' info:)
echo "screenshot: $colours colours, mean $mean/1000, spread $spread/1000"
[ "$colours" -gt 300 ] || { echo "too few colours: a blank frame"; exit 1; }
[ "$mean" -gt 80 ] || { echo "too dark: a black frame"; exit 1; }
[ "$spread" -gt 40 ] || { echo "too flat: nothing drawn"; exit 1; }
grep -q '"text":"Lvl : 1"' "$work/trace.jsonl" || { echo "the level text was not set"; exit 1; }
cp "$work/shot.png" "${SMOKE_SHOT_OUT:-/tmp/topple-smoke-shot.png}" 2>/dev/null || true
