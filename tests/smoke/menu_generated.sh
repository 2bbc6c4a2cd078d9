#!/usr/bin/env bash
# The menu's generated parts (level pages and their levels, ball slots, managers) are what tools/menu/make_menu.py
# makes from the game scene's level lists today: a level added to the game scene without running
# the script again fails here.
set -euo pipefail
SRC=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$SRC/tools/menu/make_menu.py" --out "$work" >/dev/null
status=0
for f in level_pages.json ball_slots.json managers.json home_page.json levels; do
  if ! diff -r -q "$work/scenes/menu/$f" "$SRC/content/scenes/menu/$f" >/dev/null; then
    echo "content/scenes/menu/$f is out of step: run python3 tools/menu/make_menu.py"
    diff -r "$SRC/content/scenes/menu/$f" "$work/scenes/menu/$f" | head -20
    status=1
  fi
done
[ $status -eq 0 ] && echo "the menu's generated files are in step with the game scene"
exit $status
