#!/usr/bin/env bash
# Builds everything and runs every test: a plain build, then the tests again
# under AddressSanitizer and UndefinedBehaviorSanitizer, then the Windows
# programs cross-built with mingw-w64 and tested under Wine on a headless X
# server (tests/wine). First it checks the packages the build needs and
# installs those missing (scripts/install-deps.sh prints which, before
# installing anything).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
echo "== checking the packages the build needs (scripts/install-deps.sh)"
bash "$top/scripts/install-deps.sh"
jobs=$(nproc)

cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build" -j "$jobs"
cmake -S "$top" -B "$top/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMORVAX_SANITIZE=ON \
  -DMORVAX_BENCH=OFF >/dev/null
cmake --build "$top/build-asan" -j "$jobs"
cmake -S "$top" -B "$top/build-win" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$top/build-win" -j "$jobs"

status=0
echo "== plain build"
(cd "$top/build" && ctest --output-on-failure -j "$jobs") || status=1
echo "== sanitizer build"
(cd "$top/build-asan" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j "$jobs") || status=1
echo "== Windows build under Wine"
(cd "$top/build-win" && ctest --output-on-failure -j "$jobs") || status=1
exit $status
