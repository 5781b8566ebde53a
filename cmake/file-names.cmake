# The names of the files the program reads beside itself, taken from the
# shared code that the program reads them by (src/presentation/file_names.h).
file(READ "${PROJECT_SOURCE_DIR}/src/presentation/file_names.h" file_names_header)
foreach(name rulesFileName diePicturePrefix doubleDensityMark diePictureExtension pageDiePictureExtension)
  if(NOT file_names_header MATCHES "${name} = \"([^\"]+)\"")
    message(FATAL_ERROR "src/presentation/file_names.h no longer gives ${name} on one line")
  endif()
  set(TORVANES_${name} "${CMAKE_MATCH_1}")
endforeach()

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
