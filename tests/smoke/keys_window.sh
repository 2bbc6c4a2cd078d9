#!/usr/bin/env bash
# Keys and the app's life in a real window under Xvfb, with real key presses (xdotool): the game
# starts with --fullscreen and takes F11 and Alt+Enter; Escape pauses the level and resumes it; the
# window hidden pauses the level, and shown again it waits on the pause panel; on the menu's home
# page Escape ends the game with status 0. Checked in the trace, with generous timeouts.
set -euo pipefail
TOPPLE=$1
SRC=$2
source "$SRC/tests/smoke/display.bash"
need_tools Xvfb:xvfb xdotool:xdotool
work=$(mktemp -d)
trace=$work/trace.jsonl
game=
trap smoke_cleanup EXIT
start_display

fail() {
  echo "keys window: $1"
  echo "--- last trace lines:"
  tail -5 "$trace" 2>/dev/null | cut -c1-200
  exit 1
}
# The game's window once it draws (starting the renderer may make the window anew).
find_window() {
  window=
  wait_for '"frame":1,' "the first frame"
  sleep 1
  for _ in $(seq 1 100); do
    window=$(xdotool search --onlyvisible --name '^Topple$' 2>/dev/null | tail -1 || true)
    [ -n "$window" ] && return 0
    sleep 0.2
  done
  fail "no game window"
}
key() { xdotool key --window "$window" "$1"; }

# In a level: Escape pauses and resumes; hidden and shown again.
SDL_AUDIODRIVER=dummy "$TOPPLE" --data-dir "$work/data" --trace "$trace" --scene Main --fullscreen --size 640x360 \
  --frames 36000 >"$work/out.txt" 2>&1 &
game=$!
wait_for '"name":"Main"' "game scene"
find_window
# Without a window manager Xvfb keeps the window's size, so fullscreen itself is checked with SDL's
# own flags (tests/engine/render/WindowKeysTest.cpp); here the switch back and forth must leave the
# game answering.
key F11
sleep 0.5
key alt+Return
sleep 0.5
key Escape
wait_for '"ev":"back","frame":[0-9]*,"path":"Canvas/PauseButton"' "Escape pausing"
key Escape
wait_for '"path":"Canvas/PausePanel/ResumeButton"' "Escape resuming"
xdotool windowunmap "$window"
wait_for '"event":"background"' "the hidden window going to the background"
wait_for '"click","frame":[0-9]*,"path":"Canvas/PauseButton"' "the pause button pressed on leaving" 2
xdotool windowmap "$window"
wait_for '"event":"foreground"' "the shown window coming back"
sleep 1
python3 - "$trace" <<'EOF2' || fail "the level did not wait on its pause panel"
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1])]
panel = [l for l in lines if l["ev"] == "active" and l["path"] == "Canvas/PausePanel"]
assert panel and panel[-1]["on"], panel[-2:]
EOF2
kill "$game"
wait "$game" 2>/dev/null || true
game=

# On the menu's home page Escape ends the game, with status 0.
rm -f "$trace"
SDL_AUDIODRIVER=dummy "$TOPPLE" --data-dir "$work/data" --trace "$trace" --frames 36000 >"$work/out.txt" 2>&1 &
game=$!
wait_for '"name":"MainMenu"' "menu scene"
find_window
sleep 1
key Escape
for _ in $(seq 1 100); do
  kill -0 "$game" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$game" 2>/dev/null && fail "Escape on the home page did not end the game"
status=0
wait "$game" || status=$?
game=
[ "$status" = 0 ] || fail "the game ended with status $status"
grep -q '"event":"quit"' "$trace" || fail "no quit in the trace"
echo "keys window: Escape, hidden and shown, quit: all as expected"
