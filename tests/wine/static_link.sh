#!/usr/bin/env bash
# Every Windows program of the tree imports only DLLs that every Windows (and
# Wine) has: a program that needs the compiler's run-time DLLs ends under Wine
# without a word, and on Windows wherever they are not installed.
#   static_link.sh program.exe...
set -euo pipefail
objdump=$(command -v x86_64-w64-mingw32-objdump || true)
[ -n "$objdump" ] || { echo "FAIL: x86_64-w64-mingw32-objdump missing (scripts/install-deps.sh)" >&2; exit 1; }
status=0
for program in "$@"; do
    dlls=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
    [ -n "$dlls" ] || { echo "FAIL: $program imports nothing readable"; status=1; continue; }
    bad=$(printf '%s\n' "$dlls" | grep -E '^(libstdc\+\+|libgcc|libwinpthread|libssp)' || true)
    if [ -n "$bad" ]; then
        echo "FAIL: $(basename "$program") needs $(echo $bad)"
        status=1
    else
        echo "ok   $(basename "$program"): $(echo $dlls)"
    fi
done
exit $status
