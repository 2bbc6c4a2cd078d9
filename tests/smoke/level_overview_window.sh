#!/usr/bin/env bash
# Main level 2 opens with the look over the level. Headless (frames of 1/60 s), with the stored
# winning play of the level (tests/levels/jungle/02.txt) 130 frames later: the look runs from the
# first frame until a tap at frame 110 skips it, and the play still wins. Then in real windows
# under Xvfb at 16:9 (1280 x 720) and a wide phone's shape (2340 x 1080), with real pointer events
# (xdotool), as a player meets it: a screenshot during the hold, a tap that skips the look without
# starting a pull, then a pull and a shot (the windows' look holds longer, see below). With
# SHOTS_DIR set, the screenshots are kept there as level-overview.png and level-overview-phone.png.
set -euo pipefail
TOPPLE=$1
SRC=$2
source "$SRC/tests/smoke/display.bash"
need_tools Xvfb:xvfb xdotool:xdotool import:imagemagick
work=$(mktemp -d)
game=
trap smoke_cleanup EXIT

fail() {
  echo "level overview: $1"
  echo "--- last trace lines:"
  tail -5 "$trace" 2>/dev/null | cut -c1-200
  exit 1
}

trace=$work/headless.jsonl
"$TOPPLE" --data-dir "$work/data" prefs set Level 1 >/dev/null
cat >"$work/headless.txt" <<EOF
110 press 640 360
111 release
132 press 2 579
142 release
EOF
"$TOPPLE" --headless --frames 760 --scene Main --overview on --script "$work/headless.txt" \
  --trace "$trace" --data-dir "$work/data" >/dev/null 2>&1
python3 - "$trace" <<'EOF' || fail "the headless play"
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1])]
looks = [(l["phase"], l["frame"], l.get("reason")) for l in lines if l["ev"] == "overview"]
assert looks == [("start", 1, None), ("end", 110, "touch")], looks
shots = [l["frame"] for l in lines if l["ev"] == "shot"]
assert len(shots) == 1 and shots[0] > 132, shots
outcomes = [l["result"] for l in lines if l["ev"] == "outcome"]
assert outcomes == ["win"], outcomes
print("level overview: headless, the look from frame 1 to the tap at 110, shots at %s, won" % shots)
EOF

# The window pixel of a point of the 1280 x 720 design area (the screen widens around it).
at() { # X Y
  python3 -c "
import sys
W, H, x, y = map(float, sys.argv[1:])
lw, lh = (720 * min(W / H, 2.4), 720) if W / H >= 1280 / 720 else (1280, 1280 * H / W)
s = min(W / lw, H / lh)
print(round((x + (lw - 1280) / 2) * s), round((y + (lh - 720) / 2) * s))" "$W" "$H" "$1" "$2"
}
press() { # X Y (window pixels) HOLD
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.1
  xdotool mousedown 1
  sleep "$3"
  xdotool mouseup 1
}

# A window's frames take the wall clock's time and a loaded machine may answer late: the windows
# play a copy of the content whose look holds for 30 s, so the tap always comes during the hold.
cp -r "$SRC/content" "$work/content"
python3 - "$work/content/scenes/Main.json" <<'EOF'
import sys
path = sys.argv[1]
text = open(path).read()
held = text.replace('"skipArea": "Canvas/OverviewSkip"', '"skipArea": "Canvas/OverviewSkip", "holdSeconds": 30')
assert held != text, "no LevelOverview in the game scene"
open(path, "w").write(held)
EOF

for shape in 1280x720:level-overview 2340x1080:level-overview-phone; do
  IFS=: read -r size name <<<"$shape"
  W=${size%x*} H=${size#*x}
  trace=$work/$name.jsonl
  start_display "$W" "$H" || fail "Xvfb did not start"
  "$TOPPLE" --data-dir "$work/data-$name" prefs set Level 1 >/dev/null
  SDL_AUDIODRIVER=dummy "$TOPPLE" --size "$size" --frames 36000 --scene Main --overview on --trace "$trace" \
    --content-dir "$work/content" --data-dir "$work/data-$name" >"$work/out-$name.txt" 2>&1 &
  game=$!
  wait_for '"ev":"overview","frame":[0-9]*,"phase":"start"' "the look at $size"
  window=$(game_window) || fail "no game window"
  sleep 1.5 # out in 0.9 s
  import -window root "$work/$name.png"
  # shellcheck disable=SC2046
  press $(at 640 360) 0.1
  wait_for '"reason":"touch"' "the look skipped by the tap at $size" 1 10
  sleep 0.5
  if grep -q '"ev":"aim"' "$trace"; then fail "the skipping tap aimed at $size"; fi
  # shellcheck disable=SC2046
  press $(at 59 607) 0.3 # a pull from behind the sling
  wait_for '"ev":"shot"' "a shot after the look at $size" 1 20
  echo "level overview: the look in a $W x $H window, skipped by a tap, then a shot"
  if [ -n "${SHOTS_DIR:-}" ]; then cp "$work/$name.png" "$SHOTS_DIR/$name.png"; fi
  kill "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
  game=
  stop_display
done
