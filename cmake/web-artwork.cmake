# The browser edition's artwork, from the same generators as the desktop's,
# built for this machine in a native build of their own, with the main
# window's markup, its looks and the first deals that the page inlines: the die
# pictures, the icons and the info picture go to the site.
include(ExternalProject)
set(native "${PROJECT_BINARY_DIR}/native")
torvanes_die_pictures(artwork_files "${native}" 24 single double)
set(icon_sizes 32 48 64 128 256)
foreach(size ${icon_sizes})
  list(APPEND icon_files "${native}/artwork/icons/${size}x${size}/les-torvanes.png")
endforeach()
set(info_picture "${native}/artwork/info.bmp")
set(window_markup "${native}/artwork/main-window.html")
set(first_deals "${native}/artwork/first-deals.json")
set(window_looks "${native}/artwork/main-window-looks.css")
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
ExternalProject_Add(native-artwork
  SOURCE_DIR "${PROJECT_SOURCE_DIR}"
  BINARY_DIR "${native}"
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DTORVANES_BUILD_TESTS=OFF
  BUILD_COMMAND "${CMAKE_COMMAND}" --build "${native}" --parallel ${cores}
                --target dice-pictures island-picture main-window-markup
  INSTALL_COMMAND ""
  # The native build is incremental; asking it every time keeps the artwork
  # and the window's markup in step with the layout table they come from.
  BUILD_ALWAYS TRUE
  BUILD_BYPRODUCTS ${artwork_files} ${icon_files} "${info_picture}" "${window_markup}" "${first_deals}"
                   "${window_looks}")

foreach(size ${icon_sizes})
  copy_to_site("${native}/artwork/icons/${size}x${size}/les-torvanes.png" "icons/les-torvanes-${size}.png")
endforeach()

# The pictures travel to the page compressed without loss, each in the
# format that came out smaller for it (docs/performance.md): the die
# pictures as lossless WebP (ImageMagick's libwebp at its slowest method,
# byte for byte what cwebp -lossless -z 9 writes), the info picture as a
# PNG recompressed by zopflipng; no metadata, no time stamps, so that two
# builds give the same bytes.
find_program(MAGICK_CONVERT convert REQUIRED)
find_program(ZOPFLIPNG zopflipng REQUIRED)
foreach(file ${artwork_files})
  get_filename_component(stem "${file}" NAME_WLE)
  set(page_picture "${site}/${stem}${TORVANES_pageDiePictureExtension}")
  add_custom_command(OUTPUT "${page_picture}"
    COMMAND "${MAGICK_CONVERT}" "${file}" -strip -define webp:lossless=true -define webp:method=6
            -define webp:exact=true -quality 100 "${page_picture}"
    DEPENDS "${file}"
    VERBATIM)
  list(APPEND site_files "${page_picture}")
endforeach()
set(info_png "${CMAKE_CURRENT_BINARY_DIR}/info.png")
add_custom_command(OUTPUT "${site}/info.png"
  COMMAND "${MAGICK_CONVERT}" "${info_picture}" -strip -define png:exclude-chunks=date,time "${info_png}"
  COMMAND "${ZOPFLIPNG}" -y -m "${info_png}" "${site}/info.png"
  DEPENDS "${info_picture}"
  VERBATIM)
list(APPEND site_files "${site}/info.png")
