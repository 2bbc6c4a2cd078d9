#!/usr/bin/env bash
# Builds SDL_image and SDL_mixer for the desktop game from Debian's source packages with only the
# formats the game reads (PNG and SVG; Ogg Vorbis and WAV), once, into a cache folder that later
# runs reuse: static libraries linked into the game against the system's SDL2, so the decoder
# libraries of Debian's builds (JPEG, TIFF, WebP, FluidSynth with GLib and PulseAudio, FLAC, Opus,
# MOD, MP3 ...) are never loaded. Prints the folder (the prefix CMake searches) on its last line.
# The cache is the user's (~/.cache/topple/desktop-deps, or DESKTOP_DEPS_CACHE), shared by every
# checkout and clone on the machine; Debian's libsdl2-dev must be installed (scripts/setup.sh).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
CACHE=${DESKTOP_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/topple/desktop-deps}
JOBS=$(nproc)
[ "$JOBS" -gt 8 ] && JOBS=8

# Debian source package and the upstream version it must carry. A new version, a new recipe
# (RECIPE) or another system SDL2 is a new cache folder. CMake links lib/libSDL2_image.a and
# lib/libSDL2_mixer.a with include/SDL2 (TOPPLE_MEDIA_PREFIX).
declare -A SOURCE=([image]=libsdl2-image [mixer]=libsdl2-mixer)
declare -A VERSION=([image]=2.6.3 [mixer]=2.6.2)
RECIPE=1
SDL2_VERSION=$(pkg-config --modversion sdl2)
KEY="r$RECIPE-sdl$SDL2_VERSION-$(uname -m)"
for d in image mixer; do KEY+="-$d${VERSION[$d]}"; done
PREFIX="$CACHE/$KEY"

if [ -f "$PREFIX/.complete" ]; then
  echo "$PREFIX"
  exit 0
fi
# One build at a time per cache: a second run waits for the first and then takes its result.
mkdir -p "$CACHE"
exec 9>"$CACHE/.lock"
flock 9
if [ -f "$PREFIX/.complete" ]; then
  echo "$PREFIX"
  exit 0
fi

WORK="$CACHE/work"
rm -rf "$WORK" "$PREFIX"
mkdir -p "$WORK/build" "$WORK/logs" "$PREFIX"
START=$SECONDS

echo "desktop deps: fetching Debian source packages" >&2
bash "$ROOT/scripts/web/apt-source.sh" "$CACHE/apt" "$WORK/src" "${SOURCE[@]}"

# The unpacked folder of library $1, checked against the version it must carry.
src_dir() {
  local dir
  dir=$(find "$WORK/src" -maxdepth 1 -type d -name "${SOURCE[$1]}-${VERSION[$1]}*" | head -n1)
  if [ -z "$dir" ]; then
    echo "desktop deps: no ${SOURCE[$1]} ${VERSION[$1]} among the fetched sources:" >&2
    ls "$WORK/src" >&2
    return 1
  fi
  echo "$dir"
}

# Configures, builds and installs the CMake project of library $1 with the options that follow:
# static, position-independent (the game is a PIE), against the system's SDL2.
cmake_lib() {
  local name=$1 src
  shift
  src=$(src_dir "$name")
  cmake -S "$src" -B "$WORK/build/$name" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DCMAKE_INSTALL_LIBDIR=lib -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=ON "$@"
  cmake --build "$WORK/build/$name" -j "$JOBS"
  cmake --install "$WORK/build/$name"
}

# stb_image and nanosvg, built in: no other library.
build_image() {
  cmake_lib image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_SVG=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
}

# WAV built in; Ogg Vorbis through the system's libvorbisfile, linked (not opened at run time),
# the decoder Debian's SDL_mixer uses: the samples are the same.
build_mixer() {
  cmake_lib mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF \
    -DSDL2MIXER_WAVE=ON
}

echo "desktop deps: building into $PREFIX with $JOBS cores" >&2
pids=()
for name in image mixer; do
  "build_$name" >"$WORK/logs/$name.log" 2>&1 &
  pids+=("$name:$!")
done
failed=0
for entry in "${pids[@]}"; do
  wait "${entry#*:}" && continue
  echo "desktop deps: ${entry%%:*} failed; the end of $WORK/logs/${entry%%:*}.log:" >&2
  tail -n 30 "$WORK/logs/${entry%%:*}.log" >&2
  failed=1
done
[ "$failed" = 0 ] || exit 1
for d in image mixer; do
  echo "$d ${SOURCE[$d]} $(basename "$(src_dir "$d")")"
done >"$PREFIX/versions.txt"
mv "$WORK/logs" "$PREFIX/logs"
touch "$PREFIX/.complete"
rm -rf "$WORK"
echo "desktop deps: built in $((SECONDS - START)) s" >&2
echo "$PREFIX"
