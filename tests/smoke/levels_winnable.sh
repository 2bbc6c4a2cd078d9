#!/usr/bin/env bash
# Every shipped level is winnable with the balls it gives: each stored winning play under
# tests/levels/<chapter>/NN.txt (found by tools/solver) is replayed headless by the game itself
# and its trace must end the level with a win and no loss; every TNT box that goes off in it
# must be heard (one explosion sound each) and every coin picked up must be switched off (its
# sparkle with it), whatever became of the ball. Also checks that every level object of the game scene
# has its play.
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

# Every level object listed by GameManager has a stored play (chapter folder, NN = index + 1).
missing=0
for chapter in jungle:levels breakable:Breakablelevels chrismas:Chrismaslevels; do
  folder=${chapter%%:*}
  list=${chapter##*:}
  count=$(grep -o "\"$list\": \[[^]]*\]" "$SRC/content/scenes/Main.json" | grep -o '"chapter' | wc -l)
  for ((i = 1; i <= count; i++)); do
    f=$(printf '%s/tests/levels/%s/%02d.txt' "$SRC" "$folder" "$i")
    [ -f "$f" ] || { echo "no stored play for $folder level index $((i - 1))"; missing=1; }
  done
done
[ "$won" -eq "$total" ] && [ "$missing" -eq 0 ]
