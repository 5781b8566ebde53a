# cmake --build <build> --target package_source writes les-torvanes-<version>.tar.gz:
# the sources as a release ships them, without version control, build trees
# or the Debian packaging, which builds from this tarball.
string(REGEX REPLACE "([][+.*?()^$|\\\\])" "\\\\\\1" source_dir_pattern "${PROJECT_SOURCE_DIR}")
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME "${PROJECT_NAME}-${PROJECT_VERSION}")
set(CPACK_SOURCE_IGNORE_FILES
  "/\\\\.git(/|$)"
  "/node_modules/"
  "/__pycache__/"
  "^${source_dir_pattern}/build[^/]*/"
  "^${source_dir_pattern}/debian/")
set(CPACK_PACKAGE_NAME "${PROJECT_NAME}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
include(CPack)
