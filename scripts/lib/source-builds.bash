# Shared by the scripts that build libraries from Debian's source packages into a cache folder
# (scripts/web/deps.sh, scripts/desktop/deps.sh). They set WORK (sources unpacked in $WORK/src),
# WHO (their name in messages) and the arrays SOURCE and VERSION (library -> Debian source package,
# upstream version).

# Prints PREFIX and ends the script when its build is complete; otherwise takes the lock of CACHE
# (held until the script ends), so a second run waits for the first and then takes its result.
use_built_or_lock() { # CACHE PREFIX
  if [ -f "$2/.complete" ]; then
    echo "$2"
    exit 0
  fi
  mkdir -p "$1"
  exec 9>"$1/.lock"
  flock 9
  if [ -f "$2/.complete" ]; then
    echo "$2"
    exit 0
  fi
}

# The unpacked folder of library $1, checked against the version it must carry.
src_dir() {
  local dir
  dir=$(find "$WORK/src" -maxdepth 1 -type d -name "${SOURCE[$1]}-${VERSION[$1]}*" | head -n1)
  if [ -z "$dir" ]; then
    echo "$WHO: no ${SOURCE[$1]} ${VERSION[$1]} among the fetched sources:" >&2
    ls "$WORK/src" >&2
    return 1
  fi
  echo "$dir"
}
