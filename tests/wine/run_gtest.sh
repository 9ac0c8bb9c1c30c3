#!/usr/bin/env bash
# Runs a GoogleTest program built with mingw under Wine, each of its cases in
# a process of its own so that every case starts from the program's start
# state, as the native suite does. Extra arguments go to every case.
#   run_gtest.sh program.exe [--gtest_filter=...]
set -euo pipefail
source "$(dirname "$0")/env.sh"
program=$1
shift
filter="*"
for arg in "$@"; do
    case $arg in --gtest_filter=*) filter=${arg#--gtest_filter=} ;; esac
done
wine_test_begin

# The listing: "Suite." lines, then "  Case" lines (parameters after "#").
cases=()
suite=""
while IFS= read -r line; do
    line=${line%$'\r'}
    case $line in
    "  "*) cases+=("$suite${line#  }") ;;
    *.) suite=$line ;;
    esac
done < <(wine "$program" --gtest_list_tests "--gtest_filter=$filter" 2>&1)
cases=("${cases[@]%%  #*}")
cases=("${cases[@]%% *}")
if [ ${#cases[@]} -eq 0 ]; then
    echo "FAIL: $program lists no tests" >&2
    exit 1
fi

failed=()
for name in "${cases[@]}"; do
    output=$WINE_TEST_DIR/case.out
    if wine "$program" "--gtest_filter=$name" >"$output" 2>&1; then
        echo "ok   $name"
    else
        echo "FAIL $name"
        tr -d '\r' <"$output" | grep -v '^\(Note: \|\[==========\]\|\[----------\]\)' || true
        failed+=("$name")
    fi
done
echo "${#cases[@]} cases, ${#failed[@]} failed"
[ ${#failed[@]} -eq 0 ]
