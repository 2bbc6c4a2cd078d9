#!/usr/bin/env bash
# Replays every stored winning play (tests/levels/<chapter>/NN.txt) with two builds of the game
# and compares their traces byte for byte: a change that must not change what the game does
# (the frame loop's bookkeeping, say) shows here as the plays whose traces differ. Both builds play
# this tree's content, whatever tree each was built from, and the idle menu's first 600 frames are
# compared too.
# Usage: bench/compare-level-traces.sh OLD_TOPPLE NEW_TOPPLE [JOBS]
set -euo pipefail
OLD=$(realpath "$1")
NEW=$(realpath "$2")
JOBS=${3:-6}
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

play() { # TOPPLE FILE OUT: the play's trace into OUT
  local topple=$1 file=$2 out=$3 chapter key index frames dir
  dir=$(mktemp -d -p "$work")
  chapter=$(awk '$1 == "#" && $2 == "chapter" {print $3}' "$file")
  read -r key index < <(awk '$1 == "#" && $2 == "key" {print $3, $4}' "$file")
  frames=$(awk '$1 == "#" && $2 == "frames" {print $3}' "$file")
  "$topple" --data-dir "$dir" prefs set CurrentActiveChapter "$chapter" >/dev/null
  "$topple" --data-dir "$dir" prefs set "$key" "$index" >/dev/null
  "$topple" --headless --frames "$frames" --scene Main --script "$file" --trace "$out" \
    --data-dir "$dir" --content-dir "$PWD/content" >/dev/null 2>&1 || true
}
compare() { # FILE -> "same FILE LINES" or "DIFF FILE: first differing line"
  local file=$1 name
  name=$(echo "$file" | sed 's|.*/tests/levels/||; s|/|-|g')
  play "$OLD" "$file" "$work/$name.old"
  play "$NEW" "$file" "$work/$name.new"
  if cmp -s "$work/$name.old" "$work/$name.new"; then
    echo "same $file $(wc -l <"$work/$name.old")"
  else
    echo "DIFF $file: $(cmp "$work/$name.old" "$work/$name.new" 2>&1 | head -1)"
  fi
}
export -f play compare
export OLD NEW work

results=$(ls tests/levels/*/*.txt | xargs -P "$JOBS" -I{} bash -c 'compare {}')
for build in OLD NEW; do
  "${!build}" --headless --frames 600 --scene MainMenu --trace "$work/menu.$build" \
    --data-dir "$(mktemp -d -p "$work")" --content-dir "$PWD/content" >/dev/null 2>&1 || true
done
if cmp -s "$work/menu.OLD" "$work/menu.NEW"; then
  results+=$'\n'"same the-idle-menu $(wc -l <"$work/menu.OLD")"
else
  results+=$'\n'"DIFF the-idle-menu"
fi
echo "$results" | grep -v '^same ' || true
total=$(echo "$results" | wc -l)
same=$(echo "$results" | grep -c '^same ' || true)
lines=$(echo "$results" | awk '$1 == "same" {n += $3} END {print n + 0}')
echo "$same of $total traces (the stored plays and the idle menu) byte-identical ($lines trace lines)"
[ "$same" = "$total" ]
