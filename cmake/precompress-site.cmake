# Writes beside each file of a finished site (SITE_DIR) FILE.gz, by zopfli
# (gzip at its most thorough), and FILE.br, by brotli at its best, unless
# they are there and newer than the file; keeps only those smaller than
# their file (the pictures and fonts are compressed already: those are
# noted in STATE_DIR, not to be tried again until the file changes), and
# removes those whose file is gone.
#
#   cmake -DSITE_DIR=... -DSTATE_DIR=... -DZOPFLI=.../zopfli -DBROTLI=.../brotli -P precompress-site.cmake
foreach(variable SITE_DIR STATE_DIR ZOPFLI BROTLI)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "precompress-site.cmake needs -D${variable}=...")
  endif()
endforeach()

file(GLOB_RECURSE siblings LIST_DIRECTORIES false "${SITE_DIR}/*.gz" "${SITE_DIR}/*.br")
foreach(sibling IN LISTS siblings)
  string(REGEX REPLACE "\\.(gz|br)$" "" file "${sibling}")
  if(NOT EXISTS "${file}")
    file(REMOVE "${sibling}")
  endif()
endforeach()

file(GLOB_RECURSE files LIST_DIRECTORIES false "${SITE_DIR}/*")
list(FILTER files EXCLUDE REGEX "\\.(gz|br)$")
foreach(file IN LISTS files)
  foreach(suffix gz br)
    set(sibling "${file}.${suffix}")
    file(RELATIVE_PATH name "${SITE_DIR}" "${sibling}")
    set(not_smaller "${STATE_DIR}/${name}-not-smaller")
    if((EXISTS "${sibling}" AND NOT "${file}" IS_NEWER_THAN "${sibling}")
       OR (EXISTS "${not_smaller}" AND NOT "${file}" IS_NEWER_THAN "${not_smaller}"))
      continue()
    endif()
    if(suffix STREQUAL "gz")
      execute_process(COMMAND "${ZOPFLI}" -c "${file}" OUTPUT_FILE "${sibling}" RESULT_VARIABLE failed)
    else()
      execute_process(COMMAND "${BROTLI}" --best --force --no-copy-stat "--output=${sibling}" "${file}"
        RESULT_VARIABLE failed)
    endif()
    if(failed)
      message(FATAL_ERROR "precompress-site.cmake: could not compress ${file} into ${sibling}")
    endif()
    file(SIZE "${file}" size)
    file(SIZE "${sibling}" compressed_size)
    if(compressed_size GREATER_EQUAL size)
      file(REMOVE "${sibling}")
      get_filename_component(state_folder "${not_smaller}" DIRECTORY)
      file(MAKE_DIRECTORY "${state_folder}")
      file(TOUCH "${not_smaller}")
    endif()
  endforeach()
endforeach()
