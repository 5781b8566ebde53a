# Writes the service worker into a finished site: the list of the files that
# play needs, and a cache name made of the program version and a digest of
# those files and of the worker's template, so that each build that changes
# them gets its own cache.
#
#   cmake -DSITE_DIR=... -DVERSION=... -DTEMPLATE=.../service-worker.js.in
#         -P service-worker.cmake
foreach(variable SITE_DIR VERSION TEMPLATE)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "service-worker.cmake needs -D${variable}=...")
  endif()
endforeach()

set(worker service-worker.js)
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${SITE_DIR}" "${SITE_DIR}/*")
list(REMOVE_ITEM files "${worker}")
# The fonts as Debian ships them (the page loads their WOFF2 conversions)
# and the licence texts stay in the site for those who want them; play
# needs neither, so they are not cached.
list(FILTER files EXCLUDE REGEX "\\.(ttf|otf|txt)$")
list(SORT files)

# The files that the page names with a version (torvanes.wasm?v=...) are
# fetched under that name, so that the browser's HTTP cache, which already
# holds them from the page's own requests, answers.
file(READ "${SITE_DIR}/index.html" page)
string(REGEX MATCHALL "[A-Za-z0-9._-]+\\?v=[0-9a-f]+" versioned_names "${page}")

# The start address is the site's folder itself, served as its index.html.
set(entries "  './',")
file(SHA256 "${TEMPLATE}" digests)
string(APPEND digests "\n")
foreach(file IN LISTS files)
  file(SHA256 "${SITE_DIR}/${file}" digest)
  string(APPEND digests "${file} ${digest}\n")
  set(name "${file}")
  foreach(versioned IN LISTS versioned_names)
    if(versioned MATCHES "^(.+)\\?v=" AND CMAKE_MATCH_1 STREQUAL file)
      set(name "${versioned}")
    endif()
  endforeach()
  string(APPEND entries "\n  './${name}',")
endforeach()
string(SHA256 site_digest "${digests}")
string(SUBSTRING "${site_digest}" 0 16 site_digest)

set(CACHE_NAME "les-torvanes-${VERSION}-${site_digest}")
set(PLAY_FILES "${entries}")
configure_file("${TEMPLATE}" "${SITE_DIR}/${worker}" @ONLY)
