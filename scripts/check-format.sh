#!/usr/bin/env bash
# Fails when a C++ source differs from what .clang-format makes of it.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files '*.cpp' '*.h' | grep -v '^tests/layer_fixture/' | xargs clang-format --dry-run --Werror
echo "format: clean"
