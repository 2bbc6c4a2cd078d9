#!/usr/bin/env bash
# Installs the Debian packages the web build needs, when they are missing: emscripten, the tools
# that fetch and unpack source packages, those that make SQLite's amalgamation (tclsh, cc), and
# rsvg-convert for the page's icons.
set -euo pipefail
PACKAGES=(emscripten dpkg-dev tcl build-essential cmake pkg-config python3
  nlohmann-json3-dev fonts-dejavu-core librsvg2-bin)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "web: installing ${missing[*]}" >&2
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -q >&2
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q "${missing[@]}" >&2
fi
