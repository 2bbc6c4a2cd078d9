#!/usr/bin/env bash
# Builds the Debian package from the tree: `package.sh` makes build-deb/topple_VERSION_ARCH.deb
# (dpkg-buildpackage on a copy of the tree's files, so the tree stays clean); `package.sh check`
# also validates the launcher entry and the AppStream metainfo, runs lintian on the package, and
# unpacks it into a scratch root (no change to the machine) to run the installed game from there.
set -euo pipefail
cd "$(dirname "$0")/.."
MODE=${1:-build}
case "$MODE" in build|check) ;; *) echo "package.sh: say build or check, not '$MODE'" >&2; exit 2 ;; esac
source scripts/lib/packages.bash
mapfile -t missing < <(missing_packages dpkg-dev debhelper fakeroot lintian desktop-file-utils appstream \
  cmake pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libbox2d-dev \
  libsqlite3-dev nlohmann-json3-dev libvorbis-dev fonts-dejavu-core fonttools librsvg2-bin)
install_packages package "${missing[@]}"

version=$(sed -n 's/^project(Topple VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
deb_version=$(dpkg-parsechangelog -S Version)
if [ "$version" != "$deb_version" ]; then
  echo "package.sh: CMakeLists.txt says $version, debian/changelog $deb_version: give both the same" >&2
  exit 1
fi
out=$PWD/build-deb
src=$out/topple-$version
rm -rf "$out"
mkdir -p "$src"
# The tree's files as they stand (committed or not), without what git ignores (builds, the font).
git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$src"
jobs=$(nproc); [ "$jobs" -gt 8 ] && jobs=8
launcher=""
command -v ccache >/dev/null && launcher="-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
(cd "$src" && DEB_BUILD_OPTIONS="parallel=$jobs" TOPPLE_DEB_DIR="$out" TOPPLE_CMAKE_ARGS="$launcher" \
  CCACHE_BASEDIR="$src" CCACHE_NOHASHDIR=1 dpkg-buildpackage -b -us -uc >"$out/build.log" 2>&1) || {
  tail -40 "$out/build.log" >&2; echo "package.sh: the package build failed, see $out/build.log" >&2; exit 1; }
deb=$(ls "$out"/topple_"$version"_*.deb)
echo "package.sh: $deb"
[ "$MODE" = check ] || exit 0

# What distributions and software centres check.
root=$out/root
dpkg -x "$deb" "$root"
desktop-file-validate "$root"/usr/share/applications/*.desktop
appstreamcli validate --no-net --explain "$root"/usr/share/metainfo/*.metainfo.xml
lintian --fail-on error,warning --display-info "$out"/topple_"$version"_*.changes
# The installed game runs from the scratch root: its version, and a headless frame that loads the
# menu from the installed content (a data folder of its own).
"$root/usr/games/topple" --version | grep -qx "topple $version"
"$root/usr/games/topple" content check | grep -q "in $root/usr/share/topple/content passes"
HOME=$out/home XDG_DATA_HOME='' "$root/usr/games/topple" --headless --frames 1
test -f "$out/home/.local/share/topple/prefs.sqlite"
echo "package.sh: the package passes its checks"
