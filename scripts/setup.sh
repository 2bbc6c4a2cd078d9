#!/usr/bin/env bash
# Installs the Debian packages Topple needs to build, test and play, when they are missing.
# libclang-rt-16-dev holds clang's sanitizer runtimes and libFuzzer (clang-16 does not pull it in).
set -euo pipefail
PACKAGES=(build-essential cmake pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  clang-16 libclang-rt-16-dev ccache
  libbox2d-dev libsqlite3-dev nlohmann-json3-dev fonts-dejavu-core fonttools libvorbis-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  sqlite3 xvfb xauth xdotool imagemagick librsvg2-common librsvg2-bin groff-base python3)
source "$(dirname "$0")/lib/packages.bash"
mapfile -t missing < <(missing_packages "${PACKAGES[@]}")
install_packages setup "${missing[@]}"
