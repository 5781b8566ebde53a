# Writes the service worker into a finished site: the list of the files that
# play needs, each with the SHA-256 digest of its bytes, and a version made
# of the program version and a digest of those files and of the worker's
# template and parts, so that each build that changes them gets its own
# cache.
#
#   cmake -DSITE_DIR=... -DVERSION=... -DTEMPLATE=.../service-worker.js.in
#         -P service-worker.cmake
# Or writes the worker that retires the site into OUTPUT:
#   cmake -DOUTPUT=.../service-worker.js -DTEMPLATE=.../retire-service-worker.js.in
#         -P service-worker.cmake
# (service-worker-caches.js, beside the template, is inlined into either.)
get_filename_component(template_dir "${TEMPLATE}" DIRECTORY)
file(READ "${template_dir}/service-worker-caches.js" SCOPE_CACHES)
if(DEFINED OUTPUT)
  configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
  return()
endif()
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
# needs neither, so they are not cached. Nor are the compressed siblings
# that a host sends in place of a file (cmake/web-precompress.cmake).
list(FILTER files EXCLUDE REGEX "\\.(ttf|otf|txt|gz|br)$")
list(SORT files)

# The files that the page names with a version (torvanes.wasm?v=...) are
# fetched under that name, so that the browser's HTTP cache, which already
# holds them from the page's own requests, answers.
file(READ "${SITE_DIR}/index.html" page)
string(REGEX MATCHALL "[A-Za-z0-9._-]+\\?v=[0-9a-f]+" versioned_names "${page}")

file(SHA256 "${TEMPLATE}" digests)
string(SHA256 caches_digest "${SCOPE_CACHES}")
string(APPEND digests "\n${caches_digest}\n")
# The start address is the site's folder itself, served as its index.html.
file(SHA256 "${SITE_DIR}/index.html" page_digest)
set(entries "  ['./', '${page_digest}'],")
foreach(file IN LISTS files)
  file(SHA256 "${SITE_DIR}/${file}" digest)
  string(APPEND digests "${file} ${digest}\n")
  set(name "${file}")
  foreach(versioned IN LISTS versioned_names)
    if(versioned MATCHES "^(.+)\\?v=" AND CMAKE_MATCH_1 STREQUAL file)
      set(name "${versioned}")
    endif()
  endforeach()
  string(APPEND entries "\n  ['./${name}', '${digest}'],")
endforeach()
string(SHA256 site_digest "${digests}")
string(SUBSTRING "${site_digest}" 0 16 site_digest)

set(VERSION "${VERSION}-${site_digest}")
set(PLAY_FILES "${entries}")
configure_file("${TEMPLATE}" "${SITE_DIR}/${worker}" @ONLY)
