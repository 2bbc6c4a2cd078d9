#!/usr/bin/env bash
# Runs a fuzz target of the clang build (build-clang/, `scripts/build.sh clang`; BUILD_DIR=...
# another): `fuzz.sh content|script|all [SECONDS]`, 60 s each by default, 0 for no end. The corpus
# grows in BUILD_DIR/fuzz/TARGET/corpus/ from the seeds of tests/fuzz/TARGET/; a finding is written
# to BUILD_DIR/fuzz/TARGET/ and ends the run with status 1 (see docs/sanitizers.md).
set -euo pipefail
cd "$(dirname "$0")/.."
TARGET=${1:?say content, script or all}
SECONDS_EACH=${2:-60}
BUILD_DIR=${BUILD_DIR:-build-clang}
if [ "$TARGET" = all ]; then
  for t in content script; do bash "$0" $t "$SECONDS_EACH"; done
  exit 0
fi
case "$TARGET" in
  # A scene loads in a few milliseconds; inputs stay near the size of our larger content files.
  content) MAX_LEN=8192 ;;
  script) MAX_LEN=4096 ;;
  *) echo "fuzz.sh: say content, script or all, not '$TARGET'" >&2; exit 2 ;;
esac
BINARY=$BUILD_DIR/tests/fuzz/fuzz_$TARGET
[ -x "$BINARY" ] || { echo "fuzz.sh: no $BINARY: run bash scripts/build.sh clang" >&2; exit 2; }
WORK=$BUILD_DIR/fuzz/$TARGET
mkdir -p "$WORK/corpus"
export LSAN_OPTIONS=suppressions=$PWD/tests/sanitize/lsan.supp:print_suppressions=0
echo "fuzz.sh: $TARGET for ${SECONDS_EACH} s (findings in $WORK/)"
# New inputs go to the work corpus; the seeds are read only. One input taking over 10 s is a finding.
"$BINARY" "$WORK/corpus" "tests/fuzz/$TARGET" -max_total_time="$SECONDS_EACH" -max_len=$MAX_LEN \
  -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$WORK/" -print_final_stats=1 2>"$WORK/log.txt" \
  || { tail -n 60 "$WORK/log.txt" >&2; echo "fuzz.sh: $TARGET found a fault: $WORK/ (replay: $BINARY FILE)" >&2; exit 1; }
grep -E "^(stat::number_of_executed_units|stat::new_units_added)|Done [0-9]+ runs" "$WORK/log.txt" | sed "s/^/fuzz.sh: $TARGET: /"
