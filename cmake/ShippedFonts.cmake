# The game's font ships inside its content, so that no platform needs a system font: DejaVu Sans
# from Debian's fonts-dejavu-core, cut down to the characters a game in Latin script shows (with
# fonttools' pyftsubset: some 60 KB instead of 760 KB of every download and install), is written
# into content/fonts/ (kept out of git) with its licence.
set(TOPPLE_DEJAVU_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH "Where DejaVuSans.ttf is found")
set(TOPPLE_DEJAVU_LICENCE "/usr/share/doc/fonts-dejavu-core/copyright" CACHE FILEPATH
  "The DejaVu fonts' licence")

set(_fonts_dir "${TOPPLE_SOURCE_CONTENT_DIR}/fonts")
# A fresh checkout has no fonts folder: nothing in it is kept in git.
file(MAKE_DIRECTORY "${_fonts_dir}")
foreach(_source "${TOPPLE_DEJAVU_DIR}/DejaVuSans.ttf" "${TOPPLE_DEJAVU_LICENCE}")
  if(NOT EXISTS "${_source}")
    message(FATAL_ERROR "${_source} is missing: install fonts-dejavu-core (bash scripts/setup.sh does)")
  endif()
endforeach()
find_program(TOPPLE_PYFTSUBSET pyftsubset NO_CMAKE_FIND_ROOT_PATH)
if(NOT TOPPLE_PYFTSUBSET)
  message(FATAL_ERROR "pyftsubset is missing: install fonttools (bash scripts/setup.sh does)")
endif()
# Latin-1 and Latin Extended-A, dashes, quotes, ellipsis, the euro and trade marks, arrows, stars,
# the tick and the cross. The stamp holds what the font was made from and with, so a new source or
# a new set remakes it.
set(_unicodes "U+0020-007E,U+00A0-017F,U+2010-2027,U+2030-203A,U+20AC,U+2122,U+2190-2193,U+2605-2606,U+2713,U+2715")
set(_source "${TOPPLE_DEJAVU_DIR}/DejaVuSans.ttf")
file(SHA256 "${_source}" _source_hash)
set(_stamp "${_source_hash} ${_unicodes}")
set(_stamp_file "${CMAKE_BINARY_DIR}/DejaVuSans.stamp")
set(_old_stamp "")
if(EXISTS "${_stamp_file}" AND EXISTS "${_fonts_dir}/DejaVuSans.ttf")
  file(READ "${_stamp_file}" _old_stamp)
endif()
if(NOT _old_stamp STREQUAL _stamp)
  # Written beside, under a name of this build folder's own, and renamed, so that neither a build
  # reading the content nor another build folder configuring at once sees half a font.
  string(MD5 _part "${CMAKE_BINARY_DIR}")
  set(_part "${_fonts_dir}/DejaVuSans.ttf.${_part}.part")
  # A fresh clone has no content/fonts/ (git keeps no empty folder) and pyftsubset makes none.
  execute_process(COMMAND "${TOPPLE_PYFTSUBSET}" "${_source}" "--unicodes=${_unicodes}"
      "--layout-features=*" --notdef-outline "--output-file=${_part}"
    RESULT_VARIABLE _subset_result ERROR_VARIABLE _subset_error)
  if(NOT _subset_result EQUAL 0)
    message(FATAL_ERROR "pyftsubset could not cut down ${_source}: ${_subset_error}")
  endif()
  file(RENAME "${_part}" "${_fonts_dir}/DejaVuSans.ttf")
  file(WRITE "${_stamp_file}" "${_stamp}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_source}")
configure_file("${TOPPLE_DEJAVU_LICENCE}" "${_fonts_dir}/LICENSE-DejaVu.txt" COPYONLY)
