#!/usr/bin/env bash
# Builds SDL_image, SDL_mixer and SDL_ttf for the desktop game from Debian's source packages with
# only what the game uses (PNG and SVG; Ogg Vorbis and WAV; HarfBuzz without GLib and Graphite),
# once, into a cache folder that later runs reuse: static libraries linked into the game against
# the system's SDL2, FreeType and libvorbisfile, so the libraries that Debian's builds bring (JPEG,
# TIFF, WebP, FluidSynth with GLib and PulseAudio, FLAC, Opus, MOD, MP3 ...) are never loaded. Prints the folder (the prefix CMake searches) on its last line.
# The cache is the user's (~/.cache/topple/desktop-deps, or DESKTOP_DEPS_CACHE), shared by every
# checkout and clone on the machine; Debian's libsdl2-dev must be installed (scripts/setup.sh).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
CACHE=${DESKTOP_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/topple/desktop-deps}
JOBS=$(nproc)
[ "$JOBS" -gt 8 ] && JOBS=8

# Debian source package and the upstream version it must carry. A new version, a new recipe
# (RECIPE) or another system SDL2 is a new cache folder. CMake links lib/libSDL2_image.a,
# lib/libSDL2_mixer.a, lib/libSDL2_ttf.a and lib/libharfbuzz.a with include/SDL2
# (TOPPLE_MEDIA_PREFIX).
LIBS=(image mixer harfbuzz ttf)
declare -A SOURCE=([image]=libsdl2-image [mixer]=libsdl2-mixer [harfbuzz]=harfbuzz [ttf]=libsdl2-ttf)
declare -A VERSION=([image]=2.6.3 [mixer]=2.6.2 [harfbuzz]=6.0.0 [ttf]=2.20.1)
RECIPE=2
SDL2_VERSION=$(pkg-config --modversion sdl2)
KEY="r$RECIPE-sdl$SDL2_VERSION-$(uname -m)"
for d in "${LIBS[@]}"; do KEY+="-$d${VERSION[$d]}"; done
PREFIX="$CACHE/$KEY"

WHO="desktop deps"
# shellcheck source=../lib/source-builds.bash
source "$ROOT/scripts/lib/source-builds.bash"
use_built_or_lock "$CACHE" "$PREFIX"

WORK="$CACHE/work"
rm -rf "$WORK" "$PREFIX"
mkdir -p "$WORK/build" "$WORK/logs" "$PREFIX"
START=$SECONDS

echo "desktop deps: fetching Debian source packages" >&2
bash "$ROOT/scripts/web/apt-source.sh" "$CACHE/apt" "$WORK/src" "${SOURCE[@]}"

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

# HarfBuzz as Debian builds it, less its GLib unicode functions (its own give the same answers)
# and the Graphite shaper (for Graphite fonts; the game's font is OpenType): SDL_ttf shapes with it.
build_harfbuzz() {
  cmake_lib harfbuzz -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_GOBJECT=OFF \
    -DHB_HAVE_GRAPHITE2=OFF -DHB_HAVE_ICU=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF
}

# With HarfBuzz, as Debian's; the system's FreeType.
build_ttf() {
  cmake_lib ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=ON \
    -Dharfbuzz_LIBRARY="$PREFIX/lib/libharfbuzz.a" -Dharfbuzz_INCLUDE_PATH="$PREFIX/include/harfbuzz"
}

# Runs the builds named in the arguments side by side; each writes its own log.
run_parallel() {
  local pids=() entry failed=0
  for name in "$@"; do
    "build_$name" >"$WORK/logs/$name.log" 2>&1 &
    pids+=("$name:$!")
  done
  for entry in "${pids[@]}"; do
    wait "${entry#*:}" && continue
    echo "desktop deps: ${entry%%:*} failed; the end of $WORK/logs/${entry%%:*}.log:" >&2
    tail -n 30 "$WORK/logs/${entry%%:*}.log" >&2
    failed=1
  done
  return $failed
}

echo "desktop deps: building into $PREFIX with $JOBS cores" >&2
# HarfBuzz is one large file (most of a minute on one core): the others build beside it.
run_parallel image mixer harfbuzz
run_parallel ttf
for d in "${LIBS[@]}"; do
  echo "$d ${SOURCE[$d]} $(basename "$(src_dir "$d")")"
done >"$PREFIX/versions.txt"
mv "$WORK/logs" "$PREFIX/logs"
touch "$PREFIX/.complete"
rm -rf "$WORK"
echo "desktop deps: built in $((SECONDS - START)) s" >&2
echo "$PREFIX"
