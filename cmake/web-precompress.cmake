# Every file of the finished site gets its compressed siblings, FILE.gz and
# FILE.br, written once the service worker is (precompress-site.cmake), so
# that a host sends them as they are: nginx's gzip_static (and brotli_static
# where it has the module), and scripts/web's server.
find_program(ZOPFLI zopfli REQUIRED)
find_program(BROTLI brotli REQUIRED)
add_custom_command(TARGET site POST_BUILD
  COMMAND "${CMAKE_COMMAND}" -DSITE_DIR=${site} -DSTATE_DIR=${CMAKE_CURRENT_BINARY_DIR}/precompressed
          -DZOPFLI=${ZOPFLI} -DBROTLI=${BROTLI}
          -P "${PROJECT_SOURCE_DIR}/cmake/precompress-site.cmake"
  VERBATIM)
