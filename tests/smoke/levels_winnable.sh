#!/usr/bin/env bash
# Every shipped level is winnable with the balls it gives: each stored winning play under
# tests/levels/<chapter>/NN.txt (found by tools/solver) is replayed headless by the game itself
# and its trace must end the level with a win and no loss; every TNT box that goes off in it
# must be heard (one explosion sound each) and every coin picked up must be switched off (its
# sparkle with it), whatever became of the ball. Also checks that every level file has its play.
set -euo pipefail
TOPPLE=$1
SRC=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

replay() { # FILE -> "ok FILE" or "FAIL FILE: why"
  local file=$1 name chapter key index frames dir
  name=$(echo "$file" | sed 's|.*/tests/levels/||; s|/|-|g')
  dir="$work/$name"
  chapter=$(awk '$1 == "#" && $2 == "chapter" {print $3}' "$file")
  read -r key index < <(awk '$1 == "#" && $2 == "key" {print $3, $4}' "$file")
  frames=$(awk '$1 == "#" && $2 == "frames" {print $3}' "$file")
  "$TOPPLE" --data-dir "$dir" prefs set CurrentActiveChapter "$chapter" >/dev/null
  "$TOPPLE" --data-dir "$dir" prefs set "$key" "$index" >/dev/null
  "$TOPPLE" --headless --frames "$frames" --scene Main --script "$file" --trace "$dir/trace.jsonl" \
    --data-dir "$dir" >/dev/null 2>&1
  # A win, and no game-over panel beside it (a win while a loss is pending shows both).
  local outcomes
  outcomes=$(grep '"ev":"outcome"' "$dir/trace.jsonl" | tr '\n' ' ')
  local blown heard
  blown=$(grep -c '"ev":"active","frame":[0-9]*,"on":false,"path":"[^"]*/Tnt[0-9]*/Box"' "$dir/trace.jsonl" || true)
  heard=$(grep '"ev":"sound"' "$dir/trace.jsonl" | grep -c '"clip":"tnt_explosion"' || true)
  local coin left=""
  for coin in $(grep '"ev":"coin"' "$dir/trace.jsonl" | sed 's/.*"path":"\([^"]*\)".*/\1/'); do
    grep -q "\"on\":false,\"path\":\"$coin\"" "$dir/trace.jsonl" || left="$left $coin"
  done
  if [[ $blown != "$heard" ]]; then
    echo "FAIL $file: $blown TNT went off, $heard explosion sounds"
  elif [[ -n $left ]]; then
    echo "FAIL $file: coins picked up but left on screen:$left"
  elif [[ $outcomes == *'"result":"win"'* && $outcomes != *'"result":"loss"'* ]]; then
    echo "ok $file"
  else
    echo "FAIL $file: ${outcomes:-no outcome within $frames frames}"
  fi
}
export -f replay
export TOPPLE work

files=$(ls "$SRC"/tests/levels/*/*.txt)
results=$(printf '%s\n' $files | xargs -P "$(nproc)" -I{} bash -c 'replay {}')
echo "$results" | grep -v '^ok ' || true
total=$(echo "$results" | wc -l)
won=$(echo "$results" | grep -c '^ok ' || true)
echo "$won of $total stored plays win"

# Every level of the game (a file NN.json in its chapter's folder, the game scene's lists) has a
# stored play tests/levels/<chapter>/NN.txt.
missing=0
for level in "$SRC"/content/levels/*/*.json; do
  folder=$(basename "$(dirname "$level")")
  f="$SRC/tests/levels/$folder/$(basename "$level" .json).txt"
  [ -f "$f" ] || { echo "no stored play for $folder/$(basename "$level")"; missing=1; }
done
[ "$won" -eq "$total" ] && [ "$missing" -eq 0 ]
