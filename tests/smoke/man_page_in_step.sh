#!/usr/bin/env bash
# The manual page (desktop/topple.6) keeps up with the command line: every option, command and
# value that `topple --help` names is in it, it names the binary's version, and groff reads it
# without a warning.
set -euo pipefail
BIN=$1 SRC=$2
page=$SRC/desktop/topple.6
text=$(sed 's/\\-/-/g; s/\\f[BIRP]//g' "$page")
help=$("$BIN" --help)
status=0
for word in $(grep -oE -- '(^|[ |[])-{1,2}[a-z][a-z-]*|(ok|no-fill|fail-show|offline)|prefs (list|get|set|clear)|content check' \
    <<<"$help" | sed 's/^[ |[]//' | sort -u | tr ' ' '~'); do
  word=${word//\~/ }
  if ! grep -qF -- "$word" <<<"$text"; then
    echo "desktop/topple.6 does not describe '$word' of topple --help"
    status=1
  fi
done
version=$("$BIN" --version | awk '{print $2}')
grep -q "^\.TH TOPPLE 6 .*\"Topple $version\"" "$page" || { echo "desktop/topple.6 is not of version $version"; status=1; }
warnings=$(groff -man -ww -z "$page" 2>&1 || true)
[ -z "$warnings" ] || { echo "groff: $warnings"; status=1; }
[ $status -eq 0 ] && echo "the manual page describes every option of topple --help"
exit $status
