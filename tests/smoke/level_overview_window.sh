#!/usr/bin/env bash
# Main level 2 opens with the look over the level, in a real window under Xvfb at 16:9
# (1280 x 720) and a wide phone's shape (2340 x 1080): a screenshot during the hold, a tap that
# skips the look, then the stored winning play of the level (tests/levels/jungle/02.txt) 130 frames
# later. The trace shows the look from the first frame to the tap and both shots; the same play
# headless wins. With SHOTS_DIR set, the screenshots are kept there as level-overview.png and
# level-overview-phone.png.
set -euo pipefail
TOPPLE=$1
SRC=$2
source "$SRC/tests/smoke/display.bash"
need_tools Xvfb:xvfb convert:imagemagick
work=$(mktemp -d)
game=
trap smoke_cleanup EXIT

# The play at a screen MARGIN pixels wider on each side than the design area (the world's centre
# stays the screen's centre, so a world point moves by the margin).
play() { # MARGIN SHOT
  cat <<EOF2
100 screenshot $2
110 press $((640 + $1)) 360
111 release
132 press $((59 + $1)) 607
142 release
445 press $((13 + $1)) 575
455 release
EOF2
}
check_trace() { # TRACE WHAT
  python3 - "$1" "$2" <<'EOF2'
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1])]
looks = [l for l in lines if l["ev"] == "overview"]
assert [(l["phase"], l["frame"]) for l in looks] == [("start", 1), ("end", 110)], looks
assert looks[1]["reason"] == "touch", looks
shots = [l["frame"] for l in lines if l["ev"] == "shot"]
assert len(shots) == 2 and shots[0] > 132, shots
print("level overview (%s): the look from frame 1 to the tap at 110, shots at %s" % (sys.argv[2], shots))
EOF2
}

"$TOPPLE" --data-dir "$work/data" prefs set Level 1 >/dev/null
play 0 none >"$work/headless.txt"
"$TOPPLE" --headless --frames 760 --scene Main --overview on --script "$work/headless.txt" \
  --trace "$work/headless.jsonl" --data-dir "$work/data" >/dev/null 2>&1
check_trace "$work/headless.jsonl" headless
grep -q '"result":"win"' "$work/headless.jsonl" || { echo "the stored play no longer wins after the look"; exit 1; }

for shape in 1280x720:0:level-overview 2340x1080:140:level-overview-phone; do
  IFS=: read -r size margin name <<<"$shape"
  start_display "${size%x*}" "${size#*x}"
  rm -rf "$work/data-$name"
  "$TOPPLE" --data-dir "$work/data-$name" prefs set Level 1 >/dev/null
  play "$margin" "$work/$name.png" >"$work/$name.txt"
  trace=$work/$name.jsonl
  SDL_AUDIODRIVER=dummy "$TOPPLE" --size "$size" --frames 470 --scene Main --overview on \
    --script "$work/$name.txt" --trace "$trace" --data-dir "$work/data-$name" >"$work/out-$name.txt" 2>&1
  stop_display
  test -s "$work/$name.png" || { echo "no screenshot at $size"; exit 1; }
  check_trace "$trace" "$size"
  [ -n "${SHOTS_DIR:-}" ] && cp "$work/$name.png" "$SHOTS_DIR/$name.png"
done
