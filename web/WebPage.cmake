# The game's web page in TOPPLE_WEB_OUTPUT_DIR: topple.html, .js, .wasm and .data (the content, its
# font included, preloaded into the page's file system), the icon (SVG, and PNGs made from it with
# rsvg-convert), the web app's manifest and the service worker that keeps it all for offline play.
set(TOPPLE_WEB_OUTPUT_DIR "${CMAKE_BINARY_DIR}/page" CACHE PATH "Where the web build writes the page")

function(topple_web_page target)
  set(page_dir ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  set_target_properties(${target} PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${TOPPLE_WEB_OUTPUT_DIR}")
  target_link_options(${target} PRIVATE
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
    "SHELL:--shell-file ${page_dir}/shell.html"
    # The store, sprites and sounds outgrow any fixed heap we could pick for every screen.
    -sALLOW_MEMORY_GROWTH=1
    # SDL's GLES2 renderer on WebGL, 2 where the browser has it.
    -sMAX_WEBGL_VERSION=2
    # No WebGL extension turned on at the context's making (emscripten turns on every one the
    # browser has, each a call into the GPU process): SDL's renderer uses none.
    -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
    -sENVIRONMENT=web
    # The page's functions that SDL's own script calls (emscripten adds them for its SDL2 port
    # only); a file, since CMake would escape their "$" on the command line.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${page_dir}/sdl-js-functions.json"
    # emscripten 3.1.6 as Debian ships it fails to call its HTML minifier; the page is small.
    -sMINIFY_HTML=0
    # The store's folder in IndexedDB, and sound started by the first gesture.
    -lidbfs.js
    "SHELL:--pre-js ${page_dir}/store.js"
    "SHELL:--pre-js ${page_dir}/audio-unlock.js"
    # The tests read the store through topple_pref.
    -sEXPORTED_RUNTIME_METHODS=ccall)
  # The page is linked again when the content or the page's own files change.
  file(GLOB_RECURSE content CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${content} ${page_dir}/shell.html ${page_dir}/sdl-js-functions.json
    ${page_dir}/store.js ${page_dir}/audio-unlock.js)
endfunction()

# The icon in the sizes launchers ask for, the manifest, and the service worker, whose version is
# a hash of every file it keeps (written after the game is linked).
function(topple_web_app target)
  set(page_dir ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  set(out ${TOPPLE_WEB_OUTPUT_DIR})
  find_program(TOPPLE_RSVG_CONVERT rsvg-convert REQUIRED NO_CMAKE_FIND_ROOT_PATH)
  set(made "")
  foreach(size 180 192 512)
    add_custom_command(OUTPUT ${out}/icon-${size}.png
      COMMAND ${TOPPLE_RSVG_CONVERT} -w ${size} -h ${size} -o ${out}/icon-${size}.png ${page_dir}/icon.svg
      DEPENDS ${page_dir}/icon.svg VERBATIM)
    list(APPEND made ${out}/icon-${size}.png)
  endforeach()
  foreach(file icon.svg manifest.webmanifest)
    add_custom_command(OUTPUT ${out}/${file}
      COMMAND ${CMAKE_COMMAND} -E copy ${page_dir}/${file} ${out}/${file}
      DEPENDS ${page_dir}/${file} VERBATIM)
    list(APPEND made ${out}/${file})
  endforeach()
  set(kept topple.html topple.js topple.wasm topple.data icon.svg icon-180.png icon-192.png icon-512.png
    manifest.webmanifest)
  add_custom_command(OUTPUT ${out}/sw.js
    COMMAND ${CMAKE_COMMAND} -DDIR=${out} "-DFILES=${kept}" -DTEMPLATE=${page_dir}/sw.js.in
      -P ${page_dir}/PageVersion.cmake
    DEPENDS ${target} ${made} ${page_dir}/sw.js.in ${page_dir}/PageVersion.cmake VERBATIM)
  add_custom_target(${target}_web_app ALL DEPENDS ${out}/sw.js)
endfunction()
