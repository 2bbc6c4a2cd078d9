# Writes the service worker (sw.js) for the page's files in DIR: its cache is named after a hash of
# them all, so each build that changes any file replaces the players' cached game.
#   cmake -DDIR=<page folder> -DFILES=<a;b;...> -DTEMPLATE=<sw.js.in> -P PageVersion.cmake
set(hashes "")
set(listed "")
foreach(file IN LISTS FILES)
  file(SHA256 "${DIR}/${file}" hash)
  string(APPEND hashes "${file} ${hash}\n")
  list(APPEND listed "\"${file}\"")
endforeach()
string(SHA256 all "${hashes}")
string(SUBSTRING "${all}" 0 16 TOPPLE_PAGE_HASH)
list(JOIN listed ", " TOPPLE_PAGE_FILES)
configure_file("${TEMPLATE}" "${DIR}/sw.js" @ONLY)
