#!/usr/bin/env bash
# The game loop through the menu in a real window under Xvfb, driven by real pointer events
# (xdotool), as a player plays it: the game opens on the menu, the Jungle card turns to the first
# level page, level 1 is picked and won with its stored winning shot, the win panel's menu button
# leads back to the menu (stars lit, level 2 open), the shop's upgrade spends the 20 coins, level 2
# opens with the look over the level, and level 2's aiming preview has one dot more. Checked in the trace, never in pixels; every wait
# polls the trace with a generous timeout.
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

"$TOPPLE" --data-dir "$work/data" prefs set Coins 20 >/dev/null
SDL_AUDIODRIVER=dummy "$TOPPLE" --data-dir "$work/data" --trace "$trace" --frames 36000 >"$work/out.txt" 2>&1 &
game=$!

fail() {
  echo "menu loop: $1"
  echo "--- last trace lines:"
  tail -5 "$trace" 2>/dev/null | cut -c1-200
  exit 1
}

wait_for '"name":"MainMenu"' "menu scene"
window=$(game_window) || fail "no game window"

# A press and release at a point of the 1280 x 720 game screen (the window's own pixels).
tap() { # X Y
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.15
  xdotool mousedown 1
  sleep 0.12
  xdotool mouseup 1
}
# The stored winning play of main level 1 (tests/levels/jungle/01.txt): pull to (6, 549), let go.
shoot() {
  xdotool mousemove --window "$window" 6 549
  sleep 0.15
  xdotool mousedown 1
  sleep 0.3
  xdotool mouseup 1
}

# Taps until the trace holds N lines matching the pattern, once every few seconds (a slow machine
# may miss a tap made while the strip still glides; each of these taps is harmless twice).
tap_until() { # PATTERN WHAT N X Y [SECONDS]
  local pattern=$1 what=$2 n=$3 x=$4 y=$5 seconds=${6:-60} i count
  for ((i = 0; i < seconds / 4; i++)); do
    tap "$x" "$y"
    for _ in $(seq 1 20); do
      count=$(grep -c -- "$pattern" "$trace" 2>/dev/null || true)
      [ "${count:-0}" -ge "$n" ] && return 0
      kill -0 "$game" 2>/dev/null || fail "the game ended while waiting for $what"
      sleep 0.2
    done
  done
  fail "no $what within $seconds s"
}
# Sleeps long enough for `frames` frames at the frame rate the trace's last line shows (the
# strip's glide counts frames, not seconds), and at least `seconds`.
sleep_frames() { # FRAMES SECONDS
  python3 - "$trace" "$1" "$2" <<'EOF2'
import json, sys, time
last = json.loads(open(sys.argv[1]).readlines()[-1])
fps = last["frame"] / last["t"] if last["t"] > 0 else 60.0
time.sleep(max(float(sys.argv[3]), float(sys.argv[2]) / max(fps, 1.0)))
EOF2
}

sleep 1
tap_until '"path":"Canvas/Strip/Pages/Home/Cards/Jungle/Card"' "click on the Jungle card" 1 240 376
sleep_frames 150 2.5 # the strip glides to the first level page
tap_until '"name":"Main"' "game scene" 1 360 230 # level 1
grep -q '"path":"Canvas/Strip/Pages/Jungle1/Levels/Level1"' "$trace" || fail "another level than 1 was picked"
sleep 1.5
shoot
wait_for '"result":"win"' "win" 1 120
sleep 1
tap_until '"name":"MainMenu"' "menu scene again" 2 460 530 # the win panel's menu button
sleep 1.5
tap_until '"path":"Canvas/Hud/ShopButton"' "click on the shop button" 1 160 62 # top left
sleep 1
tap_until '"key":"SlingShot"' "bought upgrade" 1 964 220 # the shop's upgrade button
sleep 0.5
tap_until '"path":"Overlays/ShopPanel/CloseButton"' "shop closed" 1 1092 124
sleep 1
tap_until '"name":"Main"' "game scene again" 2 500 230 # level 2
# Level 2 hides three of its bottles past the screen's edge: it opens with the look over the level
# (level_overview_window.sh skips it with a tap); here it runs its course before the shot.
wait_for '"ev":"overview","frame":[0-9]*,"phase":"start"' "the look over level 2"
wait_for '"phase":"end","reason":"done"' "the end of the look over level 2" 1 30
sleep 1
shoot
wait_for '"ev":"aim"' "aim on level 2" 2 60

python3 - "$trace" <<'EOF' || fail "the trace does not show the loop"
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1])]
scenes = [l for l in lines if l["ev"] == "scene"]
names = [s["name"] for s in scenes]
assert names[:4] == ["MainMenu", "Main", "MainMenu", "Main"], names
menu = scenes[2]["frame"]
win = next(l for l in lines if l["ev"] == "outcome" and l["result"] == "win")
stars = win["stars"]
lit = {l["path"] for l in lines if l["ev"] == "active" and l["frame"] >= menu and l["on"]}
off = {l["path"] for l in lines if l["ev"] == "active" and l["frame"] >= menu and not l["on"]}
level1 = "Canvas/Strip/Pages/Jungle1/Levels/Level1/Star"
assert all((level1 + str(s) in lit) == (s <= stars) for s in (1, 2, 3)), (stars, lit)
assert "Canvas/Strip/Pages/Jungle1/Levels/Lock2" in off, off
coins = [l["text"] for l in lines if l["ev"] == "text" and l["path"] == "Canvas/Hud/CoinText" and l["frame"] >= menu]
assert coins[:2] == [str(20 + win["coins"]), str(win["coins"])], coins
dots = [len(l["dots"]) for l in lines if l["ev"] == "aim"]
assert len(dots) == 2 and dots[1] == dots[0] + 1, dots
print("menu loop in a window: won level 1 with %d stars, back on the menu, upgrade bought, aim %d -> %d dots"
      % (stars, dots[0], dots[1]))
EOF
