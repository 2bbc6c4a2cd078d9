#!/usr/bin/env bash
# Level 1 won from the menu in real windows of a wide phone's shape (2340 x 1080, 19.5:9) and a
# tablet's (1024 x 768, 4:3) under Xvfb, by real pointer events (xdotool) at the places the player
# sees: the game fills each screen (no black bars at the edges), the menu's Jungle card, level 1's
# button and the stored winning shot are found where they are drawn, and the trace shows the win.
# With SHOTS_DIR set, the screenshots of the level (HUD in its corners) are kept there as
# phone-wide.png and tablet.png.
set -euo pipefail
TOPPLE=$1
SRC=$2
source "$SRC/tests/smoke/display.bash"
need_tools Xvfb:xvfb xdotool:xdotool import:imagemagick
work=$(mktemp -d)
game=
trap smoke_cleanup EXIT

fail() {
  echo "phone shapes ($shape): $1"
  echo "--- last trace lines:"
  tail -5 "$trace" 2>/dev/null | cut -c1-200
  exit 1
}
# The window pixel of a point of the 1280 x 720 design area (origin top left): the screen widens
# or heightens around that area at one scale, so the point moves by the margin, then scales.
at() { # X Y
  python3 -c "
import sys
W, H, x, y = map(float, sys.argv[1:])
design = 1280 / 720
lw, lh = (720 * min(W / H, 2.4), 720) if W / H >= design else (1280, 1280 * H / W)
s = min(W / lw, H / lh)
print(round((x + (lw - 1280) / 2) * s), round((y + (lh - 720) / 2) * s))" "$W" "$H" "$1" "$2"
}
press() { # X Y (window pixels) HOLD
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.15
  xdotool mousedown 1
  sleep "$3"
  xdotool mouseup 1
}
# Taps a design point until the trace shows the pattern (a tap made while the strip still glides
# may miss; each of these taps is harmless twice).
tap_until() { # PATTERN WHAT X Y
  local i
  for ((i = 0; i < 15; i++)); do
    # shellcheck disable=SC2046
    press $(at "$3" "$4") 0.12
    for _ in $(seq 1 20); do
      grep -q -- "$1" "$trace" 2>/dev/null && return 0
      kill -0 "$game" 2>/dev/null || fail "the game ended while waiting for $2"
      sleep 0.2
    done
  done
  fail "no $2"
}
# Whether a strip along each edge of the screenshot has something drawn (no letterbox bar); the
# failing edge is in $bar.
no_bars() { # FILE
  local side level
  for side in West East North South; do
    level=$(convert "$1" -gravity "$side" -crop "$( [ $side = West ] || [ $side = East ] && echo 3x0 || echo 0x3)+0+0" \
      +repage -format '%[fx:maxima]' info:)
    bar=$side
    python3 -c "import sys; sys.exit(0 if float(sys.argv[1]) > 0.05 else 1)" "$level" || return 1
  done
}
# Takes the screen until it shows the level with no bar (a loaded machine may take a while to draw
# the level's first frame).
shoot_screen() { # FILE
  local i
  for ((i = 0; i < 20; i++)); do
    import -window root "$1"
    no_bars "$1" && return 0
    sleep 0.5
  done
  fail "a black bar at the $bar edge"
}

run_shape() { # NAME W H
  shape=$1 W=$2 H=$3
  trace=$work/$shape.jsonl
  start_display "$W" "$H" || fail "Xvfb did not start"
  SDL_AUDIODRIVER=dummy "$TOPPLE" --data-dir "$work/data-$shape" --size "${W}x${H}" --trace "$trace" \
    --frames 36000 >"$work/out-$shape.txt" 2>&1 &
  game=$!
  wait_for '"name":"MainMenu"' "menu scene"
  window=$(game_window) || fail "no game window"
  sleep 1
  tap_until '"path":"Canvas/Strip/Pages/Home/Cards/Jungle/Card"' "click on the Jungle card" 240 376
  sleep 2.5 # the strip glides to the first level page
  tap_until '"name":"Main"' "game scene" 360 230
  grep -q '"path":"Canvas/Strip/Pages/Jungle1/Levels/Level1"' "$trace" || fail "another level than 1 was picked"
  sleep 1.5
  shoot_screen "$work/$shape.png"
  [ -n "${SHOTS_DIR:-}" ] && cp "$work/$shape.png" "$SHOTS_DIR/$shape.png"
  # The stored winning play of main level 1 (tests/levels/jungle/01.txt): pull to (6, 549), let go.
  # shellcheck disable=SC2046
  press $(at 6 549) 0.3
  wait_for '"result":"win"' "win" 1 120
  echo "phone shapes: level 1 won in a ${W} x ${H} window, no bars"
  kill "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
  game=
  stop_display
}

run_shape phone-wide 2340 1080
run_shape tablet 1024 768
