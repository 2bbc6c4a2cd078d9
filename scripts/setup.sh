#!/usr/bin/env bash
# Installs the Debian packages Topple needs to build, test and play, when they are missing.
set -euo pipefail
PACKAGES=(build-essential cmake pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  clang-16 ccache
  libbox2d-dev libsqlite3-dev nlohmann-json3-dev fonts-dejavu-core libvorbis-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  sqlite3 xvfb xauth xdotool imagemagick librsvg2-common python3)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q "${missing[@]}"
fi
