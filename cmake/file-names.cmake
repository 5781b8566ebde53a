# The names of the files the program reads beside itself: the rules
# document and the die pictures ("vok7.bmp", "vok7@2x.bmp"). The build
# installs them under these names and writes them into the program's code
# (src/presentation/file_names.h.in).
set(TORVANES_rulesFileName "vok.html")
set(TORVANES_diePicturePrefix "vok")
set(TORVANES_doubleDensityMark "@2x")
set(TORVANES_diePictureExtension ".bmp")
# The browser edition's page gets the same pixels as lossless WebP, which
# browsers fetch in a tenth of the bytes from any host.
set(TORVANES_pageDiePictureExtension ".webp")
# The info window's picture, which the desktop builds into the program.
set(TORVANES_pageInfoPictureName "info.png")

# The parts of the browser edition's page that src/web/markup/ writes from
# the layout tables, which the page's build puts together.
set(TORVANES_pageParts main-window.html question.html info-window.html end-screen.html no-script.html
                       first-deals.json looks.css description.txt)

# The die pictures of orientations 1 to LAST in DIRECTORY, at the densities
# that follow (single, double or both), into OUTPUT.
function(torvanes_die_pictures output directory last)
  set(files)
  foreach(code RANGE 1 ${last})
    foreach(density ${ARGN})
      set(mark "")
      if(density STREQUAL "double")
        set(mark "${TORVANES_doubleDensityMark}")
      endif()
      list(APPEND files "${directory}/${TORVANES_diePicturePrefix}${code}${mark}${TORVANES_diePictureExtension}")
    endforeach()
  endforeach()
  set(${output} "${files}" PARENT_SCOPE)
endfunction()
