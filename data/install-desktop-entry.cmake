# Run by cmake --install: writes the desktop entry with the launcher's full
# path under the prefix of this installation, then installs it.
include("${CMAKE_CURRENT_LIST_DIR}/desktop-entry.cmake")
write_desktop_entry("${desktop_entry_template}" "${desktop_entry}"
                    "${CMAKE_INSTALL_PREFIX}/${launcher_in_prefix}")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${applications_in_prefix}" TYPE FILE FILES "${desktop_entry}")
