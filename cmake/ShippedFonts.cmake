# The game's font ships inside its content, so that no platform needs a system font: DejaVu Sans is
# copied from Debian's fonts-dejavu-core into content/fonts/ (kept out of git) with its licence.
set(TOPPLE_DEJAVU_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH "Where DejaVuSans.ttf is found")
set(TOPPLE_DEJAVU_LICENCE "/usr/share/doc/fonts-dejavu-core/copyright" CACHE FILEPATH
  "The DejaVu fonts' licence")

set(_fonts_dir "${TOPPLE_SOURCE_CONTENT_DIR}/fonts")
foreach(_source "${TOPPLE_DEJAVU_DIR}/DejaVuSans.ttf" "${TOPPLE_DEJAVU_LICENCE}")
  if(NOT EXISTS "${_source}")
    message(FATAL_ERROR "${_source} is missing: install fonts-dejavu-core (bash scripts/setup.sh does)")
  endif()
endforeach()
# COPYONLY copies when the source is newer and reconfigures when it changes.
configure_file("${TOPPLE_DEJAVU_DIR}/DejaVuSans.ttf" "${_fonts_dir}/DejaVuSans.ttf" COPYONLY)
configure_file("${TOPPLE_DEJAVU_LICENCE}" "${_fonts_dir}/LICENSE-DejaVu.txt" COPYONLY)
