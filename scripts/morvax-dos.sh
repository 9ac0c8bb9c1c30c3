#!/usr/bin/env bash
# Builds morvax-dos and starts it on the files given (or on *scratch*).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/install-deps.sh"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build" --target morvax-dos >/dev/null
exec "$top/build/morvax-dos" "$@"
