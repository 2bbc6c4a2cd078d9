#!/usr/bin/env bash
# A contact sheet of a chapter: one small picture of each level, in a grid with the level numbers,
# written to docs/levels/<chapter>.png for review.
#
#   bash tools/levels/contact_sheet.sh jungle|breakable|chrismas|all [--jobs N] [--tile WxH] [--out FILE]
#
# Each level file content/levels/<chapter>/NN.json is opened by the game itself in a window of
# the tile's size on SDL's "dummy" video driver (no display needed; the software renderer draws
# it) with its opening look over the level on, and the window's frame is saved in the look's hold
# (frame 90 of 1/60 s steps; 95 on the split ball's first level, after its panel's OK), so levels wider than the sling's view show whole. ImageMagick's
# montage (scripts/setup.sh installs it) puts the pictures together. TOPPLE=... names the game
# (default build/app/topple); --jobs (default 4) levels are pictured at once.
set -euo pipefail
cd "$(dirname "$0")/../.."
TOPPLE=${TOPPLE:-build/app/topple}
JOBS=4 TILE=320x180 OUT=""
CHAPTER=${1:-}
[ $# -gt 0 ] && shift
while [ $# -gt 0 ]; do
  case "$1" in
    --jobs) JOBS=$2; shift 2 ;;
    --tile) TILE=$2; shift 2 ;;
    --out) OUT=$2; shift 2 ;;
    *) echo "contact_sheet: unknown option '$1'" >&2; exit 2 ;;
  esac
done
case "$CHAPTER" in
  all)
    for c in jungle breakable chrismas; do bash "$0" "$c" --jobs "$JOBS" --tile "$TILE"; done
    exit 0 ;;
  jungle) STORE=Jungle KEY=Level ;;
  breakable) STORE=Breakable KEY=BreakableLevel ;;
  chrismas) STORE=Chrismas KEY=ChrismasLevel ;;
  *) echo "usage: contact_sheet.sh jungle|breakable|chrismas|all [--jobs N] [--tile WxH] [--out FILE]" >&2; exit 2 ;;
esac
[ -x "$TOPPLE" ] || { echo "contact_sheet: no game at $TOPPLE (bash scripts/build.sh)" >&2; exit 1; }
command -v montage >/dev/null || { echo "contact_sheet: montage missing (apt-get install imagemagick)" >&2; exit 1; }
OUT=${OUT:-docs/levels/$CHAPTER.png}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
started=$(date +%s)

picture() { # NN: the picture of level file NN.json as $work/<its number>.png
  local n=$((10#$1)) dir="$work/data-$1"
  "$TOPPLE" --data-dir "$dir" prefs set CurrentActiveChapter "$STORE" >/dev/null
  "$TOPPLE" --data-dir "$dir" prefs set "$KEY" "$((n - 1))" >/dev/null
  local shot=90
  : >"$dir/script.txt"
  # The split ball's level opens with its panel over the level, which stands still until the
  # panel's OK is pressed: pressed here as soon as it shows, so the tile shows the level.
  if [ "$STORE" = Jungle ] && [ "$n" = 86 ]; then
    echo "5 click MultiPanel/MultiBallPanel/OkButton" >>"$dir/script.txt"
    shot=95
  fi
  echo "$shot screenshot $work/$n.png" >>"$dir/script.txt"
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_CACHE_HOME="$work/cache" "$TOPPLE" --data-dir "$dir" \
    --scene Main --size "$TILE" --fixed-step --overview on --frames $((shot + 1)) --script "$dir/script.txt" >/dev/null 2>&1 ||
    echo "contact_sheet: level $n did not run" >&2
  [ -s "$work/$n.png" ] || echo "contact_sheet: no picture of level $n" >&2
}
export -f picture
export TOPPLE STORE KEY TILE work

numbers=$(ls content/levels/"$CHAPTER"/ | sed -n 's/^\([0-9]*\)\.json$/\1/p' | sort -n)
# One rasterised sprite cache for all, made by the first level before the others start.
first=$(echo "$numbers" | head -1)
picture "$first"
echo "$numbers" | tail -n +2 | xargs -P "$JOBS" -I{} bash -c 'picture {}'
count=$(echo "$numbers" | wc -l)
columns=$((count < 10 ? count : 10))
files=()
for n in $numbers; do
  [ -s "$work/$((10#$n)).png" ] && files+=("$work/$((10#$n)).png")
done
mkdir -p "$(dirname "$OUT")"
# The label is the file's name: the level's number as the player sees it.
montage -label '%t' "${files[@]}" -tile "${columns}x" -geometry "+4+4" -pointsize 14 -background '#f4f4f4' \
  -colors 256 "PNG8:$OUT"
echo "$OUT: ${#files[@]} of $count levels of $CHAPTER pictured in $(($(date +%s) - started)) s"
