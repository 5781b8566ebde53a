# The browser edition's pages (src/web/page/): index.html, one file with the
# windows' markup (from the native artwork build), the style and the
# scripts, naming the module and its loader by their versions; the web
# app's manifest; and the rules page beside it, both pages under the site's
# content security policy.
set(page_source "${PROJECT_SOURCE_DIR}/src/web/page")
set(page_build "${CMAKE_CURRENT_BINARY_DIR}/page")

# The page's scripts are modules, a file for each job; esbuild bundles the
# head's and the body's each into one script and minifies them with the
# style, so that the page is small without the host's help.
file(GLOB page_modules CONFIGURE_DEPENDS "${page_source}/*.js")
set(minified_parts)
foreach(entry head.js body.js page.css)
  set(minified "${page_build}/${entry}")
  if(entry MATCHES "\\.js$")
    set(bundling --bundle --format=iife)
    set(inputs ${page_modules})
  else()
    set(bundling)
    set(inputs "${page_source}/${entry}")
  endif()
  add_custom_command(OUTPUT "${minified}"
    COMMAND "${ESBUILD}" "${page_source}/${entry}" ${bundling} --minify --charset=utf8 --legal-comments=none
            --log-level=warning "--outfile=${minified}"
    DEPENDS ${inputs}
    VERBATIM)
  list(APPEND minified_parts "${minified}")
endforeach()

add_custom_command(OUTPUT "${site}/index.html" "${site}/manifest.webmanifest"
  COMMAND "${CMAKE_COMMAND}" -DTEMPLATE=${page_source}/index.html -DPARTS=${page_parts_dir}
          -DSTYLE=${page_build}/page.css -DHEAD_SCRIPT=${page_build}/head.js -DBODY_SCRIPT=${page_build}/body.js
          -DMANIFEST=${page_source}/manifest.webmanifest
          -DRULES=${PROJECT_SOURCE_DIR}/data/rules.html -DRULES_NAME=${TORVANES_rulesFileName}
          -DHEADERS=${PROJECT_BINARY_DIR}/security-headers.nginx -DSITE_DIR=${site}
          -P "${page_source}/page.cmake"
  BYPRODUCTS "${site}/${TORVANES_rulesFileName}" "${PROJECT_BINARY_DIR}/security-headers.nginx"
  DEPENDS "${page_source}/index.html" "${page_source}/manifest.webmanifest" "${page_source}/page.cmake"
          ${minified_parts} ${page_part_files} "${PROJECT_SOURCE_DIR}/data/rules.html"
          torvanes "$<TARGET_FILE:torvanes>"
  VERBATIM)
list(APPEND site_files "${site}/index.html" "${site}/manifest.webmanifest")
