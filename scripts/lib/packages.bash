# Shared by the set-up scripts: Debian packages installed only when missing.

# Prints the packages of the list that are not installed, one per line.
missing_packages() { # PACKAGE...
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}

# Installs the packages (none: nothing), as root or through sudo; WHO names the caller in the
# one line it says first. Output of apt goes to stderr, so callers' stdout stays theirs.
install_packages() { # WHO PACKAGE...
  local who=$1 sudo=""
  shift
  [ $# -gt 0 ] || return 0
  echo "$who: installing $*" >&2
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -q >&2
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "$@" >&2
}
