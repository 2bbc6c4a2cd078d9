#!/usr/bin/env bash
# Installs the Debian packages the web build needs, when they are missing: emscripten, the tools
# that fetch and unpack source packages, those that make SQLite's amalgamation (tclsh, cc), and
# rsvg-convert for the page's icons.
set -euo pipefail
PACKAGES=(emscripten dpkg-dev tcl build-essential cmake pkg-config python3
  nlohmann-json3-dev fonts-dejavu-core fonttools librsvg2-bin)
source "$(dirname "$0")/../lib/packages.bash"
mapfile -t missing < <(missing_packages "${PACKAGES[@]}")
install_packages web "${missing[@]}"
