#!/usr/bin/env bash
# Builds morvax-dos and starts it on the files given (or on *scratch*).
# Only what the terminal program needs is installed, and only it is built
# (without the tests, in build-dos/), with CMake's and Ninja's progress shown.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/install-deps.sh" terminal
echo "== building morvax-dos in build-dos/"
cmake -S "$top" -B "$top/build-dos" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMORVAX_TESTS=OFF -DMORVAX_BENCH=OFF
cmake --build "$top/build-dos" --target morvax-dos -j "$(nproc)"
exec "$top/build-dos/morvax-dos" "$@"
