# The same toolchain as cmake/mingw-w64-x86_64.cmake, under the name the
# core-only build first used:
#   cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake)
