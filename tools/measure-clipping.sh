#!/usr/bin/env bash
# Records the mixed sound of stored level plays and counts its clipped samples.
#   tools/measure-clipping.sh BUILD_DIR [CHAPTER/NN ...]     (default: jungle/01 jungle/07 jungle/05)
# Each play (tests/levels/CHAPTER/NN.txt) runs in a real window on a private X display with SDL's
# disk audio driver, which writes what the mixer sends the device (here 32-bit floats, after the
# limiter) to a file in real time; tools/count-clipped.py then counts the samples at full scale.
# The window's frames follow the wall clock, so a play may land a little differently from its
# headless replay; the many breaks are what matter here.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:?usage: measure-clipping.sh BUILD_DIR [CHAPTER/NN ...]}
shift
PLAYS=("${@:-jungle/01 jungle/07 jungle/05}")
# shellcheck source=tests/smoke/display.bash
source tests/smoke/display.bash
work=$(mktemp -d)
trap 'stop_display; rm -rf "$work"' EXIT
start_display
for play in ${PLAYS[*]}; do
  file=tests/levels/$play.txt
  chapter=$(awk '$1 == "#" && $2 == "chapter" {print $3}' "$file")
  read -r key index < <(awk '$1 == "#" && $2 == "key" {print $3, $4}' "$file")
  frames=$(awk '$1 == "#" && $2 == "frames" {print $3}' "$file")
  data="$work/${play//\//-}"
  "$BUILD/app/topple" --data-dir "$data" prefs set CurrentActiveChapter "$chapter" >/dev/null
  "$BUILD/app/topple" --data-dir "$data" prefs set "$key" "$index" >/dev/null
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$data/mix.raw" \
    "$BUILD/app/topple" --size 1280x720 --scene Main --script "$file" --frames "$frames" \
    --data-dir "$data" --trace "$data/trace.jsonl" >/dev/null 2>&1
  outcome=$(grep -o '"result":"[a-z]*"' "$data/trace.jsonl" | head -1 | cut -d'"' -f4 || true)
  breaks=$(grep -c '"clip":"[a-z]*_break"' "$data/trace.jsonl" || true)
  sounds=$(grep -c '"ev":"sound"' "$data/trace.jsonl" || true)
  python3 tools/count-clipped.py "$data/mix.raw" "$play (${outcome:-no outcome}, $sounds sounds, $breaks breaks)"
done
