#!/usr/bin/env bash
# Replays every stored level play (tests/levels/<chapter>/NN.txt) and a walk through the menu
# with two builds of the game and compares their traces byte for byte: the proof that a change
# meant to leave behaviour alone did. Both play the content of SOURCE_TREE (default: this one).
# Prints each play that differs and a count.
#   tools/compare-traces.sh OLD_TOPPLE NEW_TOPPLE [SOURCE_TREE]
set -euo pipefail
OLD=$(realpath "$1")
NEW=$(realpath "$2")
SRC=$(realpath "${3:-$(dirname "$0")/..}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() { # BINARY DIR PLAY
  local bin=$1 dir=$2 file=$3 chapter key index frames
  chapter=$(awk '$1 == "#" && $2 == "chapter" {print $3}' "$file")
  read -r key index < <(awk '$1 == "#" && $2 == "key" {print $3, $4}' "$file")
  frames=$(awk '$1 == "#" && $2 == "frames" {print $3}' "$file")
  "$bin" --data-dir "$dir" prefs set CurrentActiveChapter "$chapter" >/dev/null
  "$bin" --data-dir "$dir" prefs set "$key" "$index" >/dev/null
  "$bin" --headless --frames "$frames" --scene Main --script "$file" --trace "$dir/trace.jsonl" \
    --data-dir "$dir" --content-dir "$SRC/content" >/dev/null 2>&1 || true
}
compare() { # PLAY
  local file=$1 name
  name=$(echo "$file" | sed 's|.*/tests/levels/||; s|/|-|g')
  run "$OLD" "$work/old-$name" "$file"
  run "$NEW" "$work/new-$name" "$file"
  if cmp -s "$work/old-$name/trace.jsonl" "$work/new-$name/trace.jsonl"; then echo "same $file"; else echo "DIFFERS $file"; fi
  rm -rf "$work/old-$name" "$work/new-$name"
}
export -f run compare
export OLD NEW SRC work

results=$(ls "$SRC"/tests/levels/*/*.txt | xargs -P "$(nproc)" -I{} bash -c 'compare {}')
# The menu: its first 600 frames with the taps of a new player (no script: the idle menu).
for bin in OLD NEW; do
  "${!bin}" --headless --frames 600 --scene MainMenu --trace "$work/menu-$bin.jsonl" --data-dir "$work/menu-$bin" \
    --content-dir "$SRC/content" >/dev/null 2>&1 || true
done
if cmp -s "$work/menu-OLD.jsonl" "$work/menu-NEW.jsonl"; then results+=$'\nsame menu'; else results+=$'\nDIFFERS menu'; fi
echo "$results" | grep -v '^same ' || true
echo "$(echo "$results" | grep -c '^same ' || true) of $(echo "$results" | wc -l) traces the same"
