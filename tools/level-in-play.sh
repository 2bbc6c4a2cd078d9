#!/usr/bin/env bash
# Prints a script (docs/script-and-trace.md) that keeps the game scene's level in play for SECONDS
# (default 180) at 60 frames a second: every second the pointer is pressed, pulled back in five
# moves and let go, aiming in turn at four angles (a press while the sling is not ready does
# nothing: the next ball comes some 4 s after a shot, so a shot flies about every 5 s), and the
# panels a won or lost level opens are closed by "Later" and "Retry", so the same level starts
# again (in a window: a shot at 0.8 s and 5.6 s, the win at 9.7 s, level 1 again at 10.5 s). Used by tools/measure-idle-cpu.sh for "a level in play".
# Usage: tools/level-in-play.sh [SECONDS] > play.txt; topple --scene Main --script play.txt
set -euo pipefail
SECONDS_TO_PLAY=${1:-180}
awk -v cycles="$SECONDS_TO_PLAY" 'BEGIN {
  print "# Keeps level 1 of Main in play (made by tools/level-in-play.sh)"
  split("20 0 60 0", ax, " "); split("540 573 600 500", ay, " ")
  for (c = 0; c < cycles; c++) {
    f = c * 60 + 10; k = c % 4 + 1
    print f, "press 150 450"
    for (m = 1; m <= 5; m++)
      print f + 4 * m, "move", int(150 + (ax[k] - 150) * m / 5), int(450 + (ay[k] - 450) * m / 5)
    print f + 30, "release"
    print f + 45, "click Canvas/RateUsPanel/LaterButton"
    print f + 46, "click Canvas/GameWinPanel/RetryButton"
    print f + 46, "click Canvas/GameOverPanel/RetryButton"
  }
}'
