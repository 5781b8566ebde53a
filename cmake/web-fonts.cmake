# The desktop's typefaces for the browser edition: Liberation Sans Bold for
# "MS Sans Serif" and "Arial", URW Z003 for "Artist", as Debian installs
# them. The page loads them as WOFF2; the fonts as Debian ships them lie
# beside, as their source, with their licences.
find_program(WOFF2_COMPRESS woff2_compress REQUIRED)
find_file(LIBERATION_SANS_BOLD LiberationSans-Bold.ttf PATHS /usr/share/fonts/truetype/liberation
  NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_file(Z003_MEDIUM_ITALIC Z003-MediumItalic.otf PATHS /usr/share/fonts/opentype/urw-base35
  NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(font_work "${CMAKE_CURRENT_BINARY_DIR}/fonts")
foreach(font "${LIBERATION_SANS_BOLD}" "${Z003_MEDIUM_ITALIC}")
  get_filename_component(name "${font}" NAME)
  get_filename_component(stem "${font}" NAME_WE)
  add_custom_command(OUTPUT "${site}/fonts/${stem}.woff2"
    COMMAND "${CMAKE_COMMAND}" -E copy "${font}" "${font_work}/${name}"
    COMMAND "${WOFF2_COMPRESS}" "${font_work}/${name}"
    COMMAND "${CMAKE_COMMAND}" -E copy "${font_work}/${stem}.woff2" "${site}/fonts/${stem}.woff2"
    DEPENDS "${font}"
    VERBATIM)
  list(APPEND site_files "${site}/fonts/${stem}.woff2")
  copy_to_site("${font}" "fonts/${name}")
endforeach()
copy_to_site(/usr/share/doc/fonts-liberation/copyright fonts/LiberationSans-COPYRIGHT.txt)
copy_to_site(/usr/share/common-licenses/GPL-2 fonts/LiberationSans-GPL-2.txt)
copy_to_site(/usr/share/doc/fonts-urw-base35/copyright fonts/Z003-COPYRIGHT.txt)
