# Writes the site's index.html: the page's template with the main window's
# markup and the first deals (written by tools/window-markup from the layout
# table and the controller), its style and its scripts inlined, so that one
# response carries all the page needs before the module; and the version
# (a digest of the contents) of each file it names, so that a host may keep
# those for a long time.
#
#   cmake -DTEMPLATE=... -DMARKUP=... -DFIRST_DEALS=... -DSTYLE=... -DFIT=... -DSCRIPT=... -DREGISTRATION=...
#         -DSITE_DIR=... -P page.cmake
# (The project's policies, so that "@FIRST_DEALS@" stays a placeholder.)
cmake_minimum_required(VERSION 3.25)
foreach(variable TEMPLATE MARKUP FIRST_DEALS STYLE FIT SCRIPT REGISTRATION SITE_DIR)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "page.cmake needs -D${variable}=...")
  endif()
endforeach()

file(READ "${TEMPLATE}" page)
foreach(part MARKUP FIRST_DEALS STYLE FIT SCRIPT REGISTRATION)
  file(READ "${${part}}" text_${part})
endforeach()
string(REPLACE "@MAIN_WINDOW@" "${text_MARKUP}" page "${page}")
string(REPLACE "@FIRST_DEALS@" "${text_FIRST_DEALS}" page "${page}")
string(REPLACE "@PAGE_STYLE@" "${text_STYLE}" page "${page}")
string(REPLACE "@FIT_SCRIPT@" "${text_FIT}" page "${page}")
string(REPLACE "@PAGE_SCRIPT@" "${text_SCRIPT}" page "${page}")
string(REPLACE "@SERVICE_WORKER_REGISTRATION@" "${text_REGISTRATION}" page "${page}")

string(REGEX MATCHALL "@VERSION_OF_[^@]+@" versioned "${page}")
list(REMOVE_DUPLICATES versioned)
foreach(placeholder IN LISTS versioned)
  string(REGEX REPLACE "^@VERSION_OF_(.+)@$" "\\1" name "${placeholder}")
  if(NOT EXISTS "${SITE_DIR}/${name}")
    message(FATAL_ERROR "page.cmake: ${SITE_DIR}/${name} is missing")
  endif()
  file(SHA256 "${SITE_DIR}/${name}" digest)
  string(SUBSTRING "${digest}" 0 12 digest)
  string(REPLACE "${placeholder}" "${digest}" page "${page}")
endforeach()

file(WRITE "${SITE_DIR}/index.html" "${page}")
