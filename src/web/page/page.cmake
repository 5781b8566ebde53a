# Writes the site's index.html: the page's outline (TEMPLATE) with the
# parts that the build wrote from the layout tables (PARTS, a directory:
# the windows' markup, their looks, the first deals, the description), its
# minified style and scripts inlined, so that one response carries all the
# page needs before the module; and the version (a digest of the contents)
# of each file it names, so that a host may keep those for a long time.
# Writes the web app's manifest (MANIFEST) and the rules page (RULES, as
# RULES_NAME) beside it, and the site's content security policy into both
# pages and, as nginx lines with the other headers the site asks for,
# into HEADERS.
#
#   cmake -DTEMPLATE=... -DPARTS=... -DSTYLE=... -DHEAD_SCRIPT=... -DBODY_SCRIPT=... -DMANIFEST=...
#         -DRULES=... -DRULES_NAME=... -DHEADERS=... -DSITE_DIR=... -P page.cmake
# (The project's policies, so that "@FIRST_DEALS@" stays a placeholder.)
cmake_minimum_required(VERSION 3.25)
foreach(variable TEMPLATE PARTS STYLE HEAD_SCRIPT BODY_SCRIPT MANIFEST RULES RULES_NAME HEADERS SITE_DIR)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "page.cmake needs -D${variable}=...")
  endif()
endforeach()

file(READ "${TEMPLATE}" page)
# The outline's comments are for its readers, not the player's browser.
string(REGEX REPLACE "<!--[^>]*-->\n?" "" page "${page}")
file(READ "${PARTS}/description.txt" description)
# The layout's looks first: the page's style takes its values from them.
file(READ "${PARTS}/looks.css" looks)
file(READ "${STYLE}" style)
string(REPLACE "@DESCRIPTION@" "${description}" page "${page}")
string(REPLACE "@PAGE_STYLE@" "${looks}${style}" page "${page}")
set(placeholders MAIN_WINDOW "${PARTS}/main-window.html" QUESTION "${PARTS}/question.html"
                 END_SCREEN "${PARTS}/end-screen.html" INFO_WINDOW "${PARTS}/info-window.html"
                 NO_SCRIPT "${PARTS}/no-script.html" FIRST_DEALS "${PARTS}/first-deals.json"
                 HEAD_SCRIPT "${HEAD_SCRIPT}" BODY_SCRIPT "${BODY_SCRIPT}")
while(placeholders)
  list(POP_FRONT placeholders placeholder file)
  file(READ "${file}" text)
  string(STRIP "${text}" text)
  string(REPLACE "@${placeholder}@" "${text}" page "${page}")
endwhile()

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

file(READ "${MANIFEST}" manifest)
string(REPLACE "@DESCRIPTION@" "${description}" manifest "${manifest}")
file(WRITE "${SITE_DIR}/manifest.webmanifest" "${manifest}")

# The base64 spelling of the bytes that `hex` spells in hexadecimal.
function(base64_of_hex hex result)
  set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
  string(LENGTH "${hex}" length)
  set(encoded "")
  foreach(at RANGE 0 ${length} 6)
    if(at EQUAL length)
      break()
    endif()
    string(SUBSTRING "${hex}" ${at} 6 chunk)
    string(LENGTH "${chunk}" digits)
    math(EXPR missing "(6 - ${digits}) / 2")
    math(EXPR value "0x${chunk} << (8 * ${missing})")
    foreach(shift 18 12 6 0)
      math(EXPR index "(${value} >> ${shift}) & 63")
      string(SUBSTRING "${alphabet}" ${index} 1 letter)
      string(APPEND encoded "${letter}")
    endforeach()
    if(missing GREATER 0)
      string(LENGTH "${encoded}" kept)
      math(EXPR kept "${kept} - ${missing}")
      string(SUBSTRING "${encoded}" 0 ${kept} encoded)
      string(REPEAT "=" ${missing} padding)
      string(APPEND encoded "${padding}")
    endif()
  endforeach()
  set(${result} "${encoded}" PARENT_SCOPE)
endfunction()

# Appends to `hashes` the CSP source of each inline script of `html` (one
# without a src attribute, nor a type: a data block runs nothing): 'sha256-'
# and the base64 digest of its text.
function(append_inline_script_hashes html hashes)
  set(found "${${hashes}}")
  set(rest "${html}")
  while(TRUE)
    string(FIND "${rest}" "<script" open)
    if(open EQUAL -1)
      break()
    endif()
    string(SUBSTRING "${rest}" ${open} -1 rest)
    string(FIND "${rest}" ">" tag_end)
    string(SUBSTRING "${rest}" 0 ${tag_end} tag)
    math(EXPR text_start "${tag_end} + 1")
    string(SUBSTRING "${rest}" ${text_start} -1 rest)
    string(FIND "${rest}" "</script>" close)
    if(close EQUAL -1)
      message(FATAL_ERROR "page.cmake: a <script> without its </script>")
    endif()
    string(SUBSTRING "${rest}" 0 ${close} text)
    string(SUBSTRING "${rest}" ${close} -1 rest)
    if(NOT tag MATCHES "[ \t\r\n](src|type)=")
      string(SHA256 digest "${text}")
      base64_of_hex("${digest}" digest)
      string(APPEND found " 'sha256-${digest}'")
    endif()
  endwhile()
  set(${hashes} "${found}" PARENT_SCOPE)
endfunction()

# The site's content security policy, one for both pages: scripts from the
# site itself and the pages' own inline scripts only, as they are now;
# WebAssembly may be compiled, but no text run as code; no plugins, no
# <base>. Styles may be inline: the main window's markup places each
# control with a style attribute.
file(READ "${RULES}" rules)
set(script_sources "")
append_inline_script_hashes("${page}" script_sources)
append_inline_script_hashes("${rules}" script_sources)
set(policy "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'${script_sources}; style-src 'self' 'unsafe-inline'; object-src 'none'; base-uri 'none'")
set(policy_element "<meta http-equiv=\"Content-Security-Policy\" content=\"${policy}\">")

string(REPLACE "@CONTENT_SECURITY_POLICY@" "${policy}" page "${page}")
file(WRITE "${SITE_DIR}/index.html" "${page}")
# In the rules page's head, after the declaration of its character set.
string(REGEX REPLACE "<meta [^>]*charset=[^>]*>\r?\n" "\\0${policy_element}\n" rules "${rules}")
if(NOT rules MATCHES "Content-Security-Policy")
  message(FATAL_ERROR "page.cmake: ${RULES} declares no character set, after which the policy goes")
endif()
file(WRITE "${SITE_DIR}/${RULES_NAME}" "${rules}")
file(WRITE "${HEADERS}" "# The headers that the site asks of a host, as nginx lines (in the server
# or location block that serves the site, beside its Cache-Control line):
# the pages' content security policy, with the digests of this build's
# inline scripts, and what static-server.mjs sends too. Written by the
# build, src/web/page/page.cmake.
add_header Content-Security-Policy \"${policy}\";
add_header X-Content-Type-Options nosniff;
add_header Referrer-Policy no-referrer;
")
