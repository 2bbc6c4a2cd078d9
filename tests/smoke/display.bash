# Shared by the smoke tests: a private X display for the duration of a test.
# Usage: source lib.sh; start_display; ...; (the display stops when the shell exits)
start_display() {
  if ! command -v Xvfb >/dev/null; then
    echo "smoke: Xvfb missing; installing" >&2
    apt-get install -y -q xvfb xauth >/dev/null 2>&1 || { echo "smoke: cannot install Xvfb" >&2; return 1; }
  fi
  for n in $(seq 90 140); do
    [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] && continue
    Xvfb :$n -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 1 50); do
      [ -e /tmp/.X11-unix/X$n ] && break
      sleep 0.1
    done
    if kill -0 $XVFB_PID 2>/dev/null && [ -e /tmp/.X11-unix/X$n ]; then
      export DISPLAY=:$n
      trap 'kill $XVFB_PID 2>/dev/null' EXIT
      return 0
    fi
  done
  echo "smoke: no free X display" >&2
  return 1
}
