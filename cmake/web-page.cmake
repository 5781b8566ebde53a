# The browser edition's pages (src/web/page/): index.html, one file with the
# main window's markup (from the native artwork build), the style and the
# scripts, naming the module and its loader by their versions; and the
# rules page beside it, both under the site's content security policy.
set(page_source "${PROJECT_SOURCE_DIR}/src/web/page")
set(page_parts index.html torvanes-page.css torvanes-fit.js torvanes-page.js register-service-worker.js page.cmake)
list(TRANSFORM page_parts PREPEND "${page_source}/")
add_custom_command(OUTPUT "${site}/index.html"
  COMMAND "${CMAKE_COMMAND}" -DTEMPLATE=${page_source}/index.html -DMARKUP=${window_markup}
          -DFIRST_DEALS=${first_deals} -DLOOKS=${window_looks}
          -DSTYLE=${page_source}/torvanes-page.css -DFIT=${page_source}/torvanes-fit.js
          -DSCRIPT=${page_source}/torvanes-page.js -DREGISTRATION=${page_source}/register-service-worker.js
          -DRULES=${PROJECT_SOURCE_DIR}/data/rules.html -DRULES_NAME=${TORVANES_rulesFileName}
          -DHEADERS=${PROJECT_BINARY_DIR}/security-headers.nginx -DSITE_DIR=${site}
          -P "${page_source}/page.cmake"
  BYPRODUCTS "${site}/${TORVANES_rulesFileName}" "${PROJECT_BINARY_DIR}/security-headers.nginx"
  DEPENDS ${page_parts} "${PROJECT_SOURCE_DIR}/data/rules.html" "${window_markup}" "${first_deals}"
          "${window_looks}" torvanes "$<TARGET_FILE:torvanes>"
  VERBATIM)
list(APPEND site_files "${site}/index.html")
copy_to_site("${page_source}/manifest.webmanifest" manifest.webmanifest)
