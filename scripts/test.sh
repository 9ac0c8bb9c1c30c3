#!/usr/bin/env bash
# Builds everything and runs every test: a plain build, then the tests again
# under AddressSanitizer and UndefinedBehaviorSanitizer. First it checks
# the packages the build needs and installs those missing (scripts/install-deps.sh
# prints which, before installing anything).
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

status=0
echo "== plain build"
(cd "$top/build" && ctest --output-on-failure -j "$jobs") || status=1
echo "== sanitizer build"
(cd "$top/build-asan" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j "$jobs") || status=1
exit $status
