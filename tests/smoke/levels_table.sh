#!/usr/bin/env bash
# The grade table (docs/levels.md) is what tools/levels/grade_table.py writes from the saved
# grades, and it matches the stored plays: every level listed has its play under tests/levels/
# with as many shots, and every stored play's level is listed. (A stored play that no longer wins
# fails smoke.levels_winnable.)
set -euo pipefail
SRC=$2
# Debian's python3: the tools use its standard library only.
PYTHON=/usr/bin/python3
[ -x "$PYTHON" ] || PYTHON=python3
"$PYTHON" "$SRC/tools/levels/grade_table.py" --check
