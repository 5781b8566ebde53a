# Installed layout, relative to the prefix. The program reads its pictures
# and rules from its own directory, so it and they share an application
# directory; a symlink in the launcher directory starts it. Debian's games
# layout (debian/rules): -DTORVANES_INSTALL_LAUNCHER_DIR=games
# -DTORVANES_INSTALL_APP_DIR=lib/games/les-torvanes
# -DTORVANES_INSTALL_SHARED_DIR=share/games/les-torvanes
set(TORVANES_INSTALL_LAUNCHER_DIR "${CMAKE_INSTALL_BINDIR}" CACHE STRING
    "Directory of the les-torvanes launcher, relative to the install prefix")
set(TORVANES_INSTALL_APP_DIR "${CMAKE_INSTALL_LIBDIR}/les-torvanes" CACHE STRING
    "Directory of the program and the files it reads, relative to the install prefix")
# A distribution may keep the pictures and the rules, which every
# architecture shares, apart from the program: the application directory
# then holds relative links to them, and the program still finds them beside
# itself. Empty: they lie in the application directory.
set(TORVANES_INSTALL_SHARED_DIR "" CACHE STRING
    "Directory of the pictures and the rules, relative to the install prefix; empty: the application directory")
foreach(directory TORVANES_INSTALL_LAUNCHER_DIR TORVANES_INSTALL_APP_DIR TORVANES_INSTALL_SHARED_DIR)
  if(IS_ABSOLUTE "${${directory}}")
    message(FATAL_ERROR "${directory} must be relative to the install prefix: ${${directory}}")
  endif()
endforeach()
