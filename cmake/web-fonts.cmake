# The desktop's typefaces for the browser edition: Liberation Sans Bold for
# "MS Sans Serif" and "Arial", URW Z003 for "Artist", as Debian installs
# them. The page loads them as WOFF2, each cut down by fonttools to the
# characters that the page and its module can show (web-page-characters.py
# lists them from the built page and module, so the list follows their
# texts); the fonts as Debian ships them lie beside, as their source, with
# their licences.
find_program(PYFTSUBSET pyftsubset REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_file(LIBERATION_SANS_BOLD LiberationSans-Bold.ttf PATHS /usr/share/fonts/truetype/liberation
  NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_file(Z003_MEDIUM_ITALIC Z003-MediumItalic.otf PATHS /usr/share/fonts/opentype/urw-base35
  NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(page_characters "${CMAKE_CURRENT_BINARY_DIR}/page-characters.txt")
add_custom_command(OUTPUT "${page_characters}"
  COMMAND "${Python3_EXECUTABLE}" "${PROJECT_SOURCE_DIR}/cmake/web-page-characters.py"
          "${site}/index.html" "$<TARGET_FILE_DIR:torvanes>/torvanes.wasm" "${page_characters}"
  DEPENDS "${PROJECT_SOURCE_DIR}/cmake/web-page-characters.py" "${site}/index.html" torvanes
  VERBATIM)
foreach(font "${LIBERATION_SANS_BOLD}" "${Z003_MEDIUM_ITALIC}")
  get_filename_component(name "${font}" NAME)
  get_filename_component(stem "${font}" NAME_WE)
  add_custom_command(OUTPUT "${site}/fonts/${stem}.woff2"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${site}/fonts"
    COMMAND "${PYFTSUBSET}" "${font}" "--text-file=${page_characters}" --flavor=woff2 --drop-tables+=FFTM
            "--output-file=${site}/fonts/${stem}.woff2"
    DEPENDS "${font}" "${page_characters}"
    VERBATIM)
  list(APPEND site_files "${site}/fonts/${stem}.woff2")
  copy_to_site("${font}" "fonts/${name}")
endforeach()
copy_to_site(/usr/share/doc/fonts-liberation/copyright fonts/LiberationSans-COPYRIGHT.txt)
copy_to_site(/usr/share/common-licenses/GPL-2 fonts/LiberationSans-GPL-2.txt)
copy_to_site(/usr/share/doc/fonts-urw-base35/copyright fonts/Z003-COPYRIGHT.txt)
