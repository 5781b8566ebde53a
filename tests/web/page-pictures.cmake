# Each picture that the page shows is the same, pixel for pixel, as the BMP
# it was made from: PAIRS is a list of "BMP|PAGE PICTURE" entries, compared
# by ImageMagick's decoders.
#
#   cmake -DCOMPARE=.../compare -DPAIRS="a.bmp|a.webp;..." -P page-pictures.cmake
set(failures 0)
foreach(pair IN LISTS PAIRS)
  string(REPLACE "|" ";" files "${pair}")
  list(GET files 0 bmp)
  list(GET files 1 page_picture)
  # AE: the number of pixels that differ, on the error stream.
  execute_process(COMMAND "${COMPARE}" -metric AE "${bmp}" "${page_picture}" null:
    RESULT_VARIABLE status ERROR_VARIABLE differing)
  string(STRIP "${differing}" differing)
  if(NOT status EQUAL 0 OR NOT differing STREQUAL "0")
    message(SEND_ERROR "${page_picture} differs from ${bmp}: ${differing}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
list(LENGTH PAIRS count)
math(EXPR passed "${count} - ${failures}")
message("${passed} passed, ${failures} failed")
