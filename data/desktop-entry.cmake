# Writes the desktop entry whose Exec starts the launcher at launcher_path.
# The desktop entry format splits Exec at spaces and gives meaning to a few
# characters: a path holding any of them is quoted and escaped as that format
# asks.
function(write_desktop_entry template output launcher_path)
  if(launcher_path MATCHES "[\n\r]")
    message(FATAL_ERROR "The launcher's path cannot go into a desktop entry: ${launcher_path}")
  endif()
  set(exec "${launcher_path}")
  if(exec MATCHES "[] \t\"'\\\\<>~|&;$*?#()`=[]")
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
    set(exec "\"${exec}\"")
  endif()
  # The value's own escapes come last: a backslash doubles, and a percent
  # sign that is not a field code doubles too.
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REPLACE "%" "%%" exec "${exec}")
  set(TORVANES_LAUNCHER_EXEC "${exec}")
  configure_file("${template}" "${output}" @ONLY)
endfunction()
