# The standard and library headers nearly every file of a target includes, compiled once per target
# instead of once per file. The web build goes without, so a file that forgets an include of its own
# still fails somewhere.
option(TOPPLE_PCH "Precompile the common headers" ON)
if(EMSCRIPTEN)
  set(TOPPLE_PCH OFF)
endif()

function(topple_precompile target)
  if(NOT TOPPLE_PCH)
    return()
  endif()
  target_precompile_headers(${target} PRIVATE "${CMAKE_SOURCE_DIR}/cmake/pch/Common.h" ${ARGN})
  topple_pch_options(${target})
endfunction()

# GCC 12 takes std::string's inlined copies for overflowing writes once <string> comes from a
# precompiled header (a false report); the sanitizer build checks bounds where they are real.
# Without its timestamp clang's header is the same bytes each build, so ccache hits the files
# that use it.
function(topple_pch_options target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow)
  endif()
endfunction()

# As topple_precompile, with the header `from` already built (the same headers and options), so
# that it is compiled once for all of them.
function(topple_precompile_like target from)
  if(NOT TOPPLE_PCH)
    return()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${from})
  topple_pch_options(${target})
endfunction()
