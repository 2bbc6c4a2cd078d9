#!/usr/bin/env bash
# Builds the web game's libraries with emscripten from Debian's source packages, once, into a
# cache folder that later runs reuse: static libraries, headers, pkg-config and CMake files.
# Prints the folder (the prefix the web build searches) on its last line.
# The cache is the user's (~/.cache/topple/web-deps, or WEB_DEPS_CACHE), so every checkout and
# clone on the machine shares one build; its files name the cache folder, never the checkout.
# Independent libraries build side by side and each with every core: configuring is most of the
# time and runs one check after another, so the side-by-side builds matter most on few cores.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
HERE="$ROOT/scripts/web"
CACHE=${WEB_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/topple/web-deps}
JOBS=$(nproc)

# Debian source package and the upstream version it must carry. A new version, or a new
# recipe (RECIPE), is a new cache folder.
declare -A SOURCE=([sdl2]=libsdl2 [image]=libsdl2-image [mixer]=libsdl2-mixer [ttf]=libsdl2-ttf
  [freetype]=freetype [box2d]=box2d [sqlite]=sqlite3)
declare -A VERSION=([sdl2]=2.26.5 [image]=2.6.3 [mixer]=2.6.2 [ttf]=2.20.1
  [freetype]=2.12.1 [box2d]=2.4.1 [sqlite]=3.40.1)
RECIPE=2
KEY="r$RECIPE"
for d in sdl2 image mixer ttf freetype box2d sqlite; do KEY+="-$d${VERSION[$d]}"; done
PREFIX="$CACHE/$KEY"

WHO="web deps"
# shellcheck source=../lib/source-builds.bash
source "$ROOT/scripts/lib/source-builds.bash"
use_built_or_lock "$CACHE" "$PREFIX"

bash "$HERE/tools.sh"
export NODE_PATH=/usr/share/nodejs
export PKG_CONFIG_LIBDIR="$PREFIX/lib/pkgconfig"
unset PKG_CONFIG_PATH

WORK="$CACHE/work"
rm -rf "$WORK" "$PREFIX"
mkdir -p "$WORK/build" "$WORK/logs" "$PREFIX"
START=$(date +%s)

echo "web deps: fetching Debian source packages" >&2
bash "$HERE/apt-source.sh" "$CACHE/apt" "$WORK/src" "${SOURCE[@]}"

# Configures, builds and installs the CMake project of library $1 with the options that follow.
cmake_lib() {
  local name=$1 src
  shift
  src=$(src_dir "$name")
  emcmake cmake -S "$src" -B "$WORK/build/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build "$WORK/build/$name" -j "$JOBS"
  cmake --install "$WORK/build/$name"
}

build_sdl2() {
  cmake_lib sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}

build_freetype() {
  cmake_lib freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_box2d() {
  cmake_lib box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}

# SQLite's amalgamation is made by its own build on the host (with tclsh), then compiled alone.
build_sqlite() {
  local src b="$WORK/build/sqlite"
  src=$(src_dir sqlite)
  mkdir -p "$b/host"
  (cd "$b/host" && "$src/configure" --disable-tcl >/dev/null && make -j "$JOBS" sqlite3.c sqlite3.h)
  emcc -O2 -DNDEBUG -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -c "$b/host/sqlite3.c" -o "$b/sqlite3.o"
  mkdir -p "$PREFIX/lib/pkgconfig" "$PREFIX/include"
  emar rcs "$PREFIX/lib/libsqlite3.a" "$b/sqlite3.o"
  cp "$b/host/sqlite3.h" "$src/src/sqlite3ext.h" "$PREFIX/include/"
  cat >"$PREFIX/lib/pkgconfig/sqlite3.pc" <<EOF
prefix=$PREFIX
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: SQLite
Description: SQL database engine
Version: ${VERSION[sqlite]}
Libs: -L\${libdir} -lsqlite3
Cflags: -I\${includedir}
EOF
}

build_image() {
  write_pc SDL2_image sdl2 image
  cmake_lib image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
}

build_mixer() {
  write_pc SDL2_mixer sdl2 mixer
  cmake_lib mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
}

build_ttf() {
  write_pc SDL2_ttf "sdl2 freetype2" ttf
  cmake_lib ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF
}

# SDL's libraries install a pkg-config file only when built shared: Topple finds all four by it.
# Usage: write_pc NAME REQUIRES LIBRARY_KEY
write_pc() {
  mkdir -p "$PREFIX/lib/pkgconfig"
  cat >"$PREFIX/lib/pkgconfig/$1.pc" <<EOF
prefix=$PREFIX
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $1
Description: $1 for the web
Version: ${VERSION[$3]}
Requires: $2
Libs: -L\${libdir} -l$1
Cflags: -I\${includedir}/SDL2
EOF
}

# nlohmann-json is headers only: the host's package serves the web build as it is.
install_json() {
  mkdir -p "$PREFIX/include" "$PREFIX/share/cmake"
  cp -r /usr/include/nlohmann "$PREFIX/include/"
  cp -r /usr/share/cmake/nlohmann_json "$PREFIX/share/cmake/"
}

# Runs the builds named in the arguments side by side; each writes its own log.
run_parallel() {
  local pids=() names=() i failed=0
  for name in "$@"; do
    (
      t0=$SECONDS
      "build_$name" >"$WORK/logs/$name.log" 2>&1
      echo "$name $((SECONDS - t0)) s" >>"$WORK/logs/times.txt"
    ) &
    pids+=($!)
    names+=("$name")
  done
  for i in "${!pids[@]}"; do
    if ! wait "${pids[$i]}"; then
      echo "web deps: ${names[$i]} failed; the end of $WORK/logs/${names[$i]}.log:" >&2
      tail -n 30 "$WORK/logs/${names[$i]}.log" >&2
      failed=1
    fi
  done
  return $failed
}

echo "web deps: building into $PREFIX with $JOBS cores" >&2
install_json
run_parallel sdl2 freetype box2d sqlite
run_parallel image mixer ttf
for d in sdl2 image mixer ttf freetype box2d sqlite; do
  echo "$d ${SOURCE[$d]} $(basename "$(src_dir "$d")")"
done >"$PREFIX/versions.txt"
mv "$WORK/logs" "$PREFIX/logs"
touch "$PREFIX/.complete"
rm -rf "$WORK"
echo "web deps: built in $(($(date +%s) - START)) s" >&2
echo "$PREFIX"
