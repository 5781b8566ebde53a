# Fails, naming the files, where a C++ file of the checkout is not laid out
# as .clang-format says. Run from the top of the checkout:
#   cmake -DCLANG_FORMAT=... -P tests/check-format.cmake
cmake_minimum_required(VERSION 3.25)
find_package(Git REQUIRED)
execute_process(COMMAND "${GIT_EXECUTABLE}" ls-files -- "*.cpp" "*.h" "*.h.in"
  OUTPUT_VARIABLE files RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "git ls-files failed")
endif()
string(STRIP "${files}" files)
string(REPLACE "\n" ";" files "${files}")
execute_process(COMMAND "${CLANG_FORMAT}" --dry-run -Werror ${files} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Some C++ files are not laid out as .clang-format says: run\n  clang-format -i $(git ls-files '*.cpp' '*.h' '*.h.in')")
endif()
