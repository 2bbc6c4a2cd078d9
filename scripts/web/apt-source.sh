#!/usr/bin/env bash
# Fetches and unpacks Debian source packages into a folder of ours, without touching the
# machine's apt set-up: the deb-src list, the package lists and apt's cache live under APT_DIR.
# Usage: apt-source.sh APT_DIR DEST_DIR SOURCE_PACKAGE...
set -euo pipefail
APT_DIR=$1
DEST=$2
shift 2
mkdir -p "$APT_DIR/sources.list.d" "$APT_DIR/lists/partial" "$APT_DIR/cache/archives/partial" "$DEST"
APT_DIR=$(cd "$APT_DIR" && pwd)

# The same Debian archives the machine's own list uses (the entries signed with Debian's archive
# key; another vendor's repository may have no sources), as source entries: the URIs are read
# here, at run time, from the machine's list.
SRC_LIST="$APT_DIR/sources.list.d/debian-src.sources"
: >"$SRC_LIST"
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  awk 'BEGIN { RS = ""; ORS = "\n\n" } /debian-archive-keyring/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' \
    "$f" >>"$SRC_LIST"
done
ONE_LINE="$APT_DIR/sources.list"
: >"$ONE_LINE"
if [ -f /etc/apt/sources.list ]; then
  sed -n 's/^deb \(.*\)$/deb-src \1/p' /etc/apt/sources.list >>"$ONE_LINE"
fi

cat >"$APT_DIR/apt.conf" <<EOF
Dir::Etc::SourceList "$ONE_LINE";
Dir::Etc::SourceParts "$APT_DIR/sources.list.d";
Dir::State::Lists "$APT_DIR/lists";
Dir::Cache "$APT_DIR/cache";
Acquire::Languages "none";
APT::Sandbox::User "root";
EOF
export APT_CONFIG="$APT_DIR/apt.conf"
apt-get update -q >"$APT_DIR/update.log" 2>&1 || { cat "$APT_DIR/update.log"; exit 1; }
cd "$DEST"
apt-get source -q --only-source "$@" >"$APT_DIR/source.log" 2>&1 || { cat "$APT_DIR/source.log"; exit 1; }
