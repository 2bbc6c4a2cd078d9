#!/bin/bash
# Solves main-chapter levels one by one and keeps a line per level in a results file:
#   bash tools/levels/solve_jungle.sh RESULTS N [N ...]     (level numbers as the player sees them)
# With OUT=tests/levels the winning plays are written there. NOSPLIT=1 plays the levels with a
# content copy whose split ball has no split template, so a touch in flight changes nothing: the
# split levels are then played without the split, to see how much it helps.
# Runs the solver on cores 0-10 with 6 jobs, as the machine's rules ask; CORES=LIST and JOBS=N
# choose others (a developer's share of the machine).
set -u
here="$(cd "$(dirname "$0")/../.." && pwd)"
results="$1"
shift
solver="$here/build/tools/solver/topple-solver"
content="$here/content"
if [ "${NOSPLIT:-0}" = 1 ]; then
    content="$(mktemp -d)/content"
    cp -r "$here/content" "$content"
    sed -i 's|"extraBall": "balls/SplitBall"|"extraBall": null|' "$content/templates/balls/Ball5.json"
fi
for n in "$@"; do
    args=(--chapter jungle --index $((n - 1)) --jobs "${JOBS:-6}" --content "$content" --branches "${BRANCHES:-2}")
    [ -n "${OUT:-}" ] && args+=(--out "$OUT")
    start=$(date +%s)
    err=$(mktemp)
    line=$(taskset -c "${CORES:-0-10}" "$solver" "${args[@]}" --verbose 2>"$err" | head -1)
    first=$(grep -m1 'first turn' "$err" | sed 's/^ *first turn: //')
    rm -f "$err"
    echo "$n $(( $(date +%s) - start ))s ${line#*: } | ${first:-}" | tee -a "$results"
done
