# Shared by the smoke tests that open a real window.
# Usage: source display.bash; need_tools Xvfb:xvfb ...; start_display [W H]; ...; stop_display

# Installs the Debian package of each TOOL:PACKAGE whose tool is missing.
need_tools() {
  local tool
  for tool in "$@"; do
    command -v "${tool%%:*}" >/dev/null && continue
    echo "smoke: ${tool%%:*} missing; installing" >&2
    apt-get install -y -q "${tool##*:}" xauth >/dev/null 2>&1 || { echo "smoke: cannot install ${tool##*:}" >&2; return 1; }
  done
}

# A private X display of W x H pixels (default 1280 x 720) for this shell: Xvfb picks a free
# number itself and tells it, so smoke tests running side by side never share one. Sets DISPLAY
# and XVFB_PID.
start_display() {
  local told
  need_tools Xvfb:xvfb || return 1
  told=$(mktemp)
  Xvfb -displayfd 1 -screen 0 "${1:-1280}x${2:-720}x24" -nolisten tcp >"$told" 2>/dev/null &
  XVFB_PID=$!
  for _ in $(seq 1 100); do
    [ -s "$told" ] && break
    sleep 0.1
  done
  if ! [ -s "$told" ]; then
    echo "smoke: Xvfb did not start" >&2
    rm -f "$told"
    return 1
  fi
  export DISPLAY=:$(head -1 "$told")
  rm -f "$told"
}

stop_display() {
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
  XVFB_PID=
  return 0
}

# Prints the id of the game's window once it shows on the display (xdotool) and has kept it for a
# second; fails after 20 s. SDL makes the window anew when the renderer starts, so the first id seen
# can vanish (a slow start, the sanitizer build's, shows it before the renderer's).
game_window() {
  local id last="" same=0
  for _ in $(seq 1 100); do
    id=$(xdotool search --name '^Topple$' 2>/dev/null | head -1 || true)
    if [ -n "$id" ] && [ "$id" = "$last" ]; then
      same=$((same + 1))
      [ $same -ge 5 ] && echo "$id" && return 0
    else
      same=0
    fi
    last=$id
    sleep 0.2
  done
  return 1
}

# The EXIT trap of a window smoke test: ends the game ($game, if running) and the display, and
# removes the test's folder ($work).
smoke_cleanup() {
  [ -n "${game:-}" ] && kill "$game" 2>/dev/null
  stop_display
  [ -n "${work:-}" ] && rm -rf "$work"
  return 0
}

# Waits until the trace ($trace) holds at least N lines matching PATTERN (default 1), for at most
# SECONDS (default 60); calls the test's own `fail` when the game ($game) ends or time runs out.
wait_for() { # PATTERN WHAT [N] [SECONDS]
  local pattern=$1 what=$2 n=${3:-1} seconds=${4:-60} i count
  for ((i = 0; i < seconds * 5; i++)); do
    count=$(grep -c -- "$pattern" "$trace" 2>/dev/null || true)
    [ "${count:-0}" -ge "$n" ] && return 0
    kill -0 "$game" 2>/dev/null || fail "the game ended while waiting for $what"
    sleep 0.2
  done
  fail "no $what within $seconds s"
}
