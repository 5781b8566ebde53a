# The browser edition's artwork, from the same generators as the desktop's,
# built for this machine in a native build of their own, with the parts of
# the page written from the layout tables (src/web/markup/: the windows'
# markup, their looks, the first deals): the die pictures, the icons and
# the info picture go to the site.
include(ExternalProject)
set(native "${PROJECT_BINARY_DIR}/native")
torvanes_die_pictures(artwork_files "${native}" 24 single double)
set(icon_sizes 32 48 64 128 256)
foreach(size ${icon_sizes})
  list(APPEND icon_files "${native}/artwork/icons/${size}x${size}/les-torvanes.png")
endforeach()
set(info_picture "${native}/artwork/info.bmp")
set(page_parts_dir "${native}/artwork/page")
list(TRANSFORM TORVANES_pageParts PREPEND "${page_parts_dir}/" OUTPUT_VARIABLE page_part_files)
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
ExternalProject_Add(native-artwork
  SOURCE_DIR "${PROJECT_SOURCE_DIR}"
  BINARY_DIR "${native}"
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DTORVANES_BUILD_TESTS=OFF
  BUILD_COMMAND "${CMAKE_COMMAND}" --build "${native}" --parallel ${cores}
                --target dice-pictures island-picture page-parts
  INSTALL_COMMAND ""
  # The native build is incremental; asking it every time keeps the artwork
  # and the window's markup in step with the layout table they come from.
  BUILD_ALWAYS TRUE
  BUILD_BYPRODUCTS ${artwork_files} ${icon_files} "${info_picture}" ${page_part_files})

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
  list(APPEND page_picture_pairs "${file}|${page_picture}")
endforeach()
set(info_png "${CMAKE_CURRENT_BINARY_DIR}/${TORVANES_pageInfoPictureName}")
add_custom_command(OUTPUT "${site}/${TORVANES_pageInfoPictureName}"
  COMMAND "${MAGICK_CONVERT}" "${info_picture}" -strip -define png:exclude-chunks=date,time "${info_png}"
  COMMAND "${ZOPFLIPNG}" -y -m "${info_png}" "${site}/${TORVANES_pageInfoPictureName}"
  DEPENDS "${info_picture}"
  VERBATIM)
list(APPEND site_files "${site}/${TORVANES_pageInfoPictureName}")
list(APPEND page_picture_pairs "${info_picture}|${site}/${TORVANES_pageInfoPictureName}")
