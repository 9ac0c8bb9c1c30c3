#!/usr/bin/env bash
# The Wine prefix every test copies: "setup" makes a fresh one in a
# temporary directory before the tests, "cleanup" removes it after them.
# Its path is kept in $MORVAX_WINE_STATE/base.
set -euo pipefail
source "$(dirname "$0")/env.sh"
: "${MORVAX_WINE_STATE:?the state directory}"
mkdir -p "$MORVAX_WINE_STATE"
case ${1:-} in
setup)
    wine_check_tools
    if [ -f "$MORVAX_WINE_STATE/base" ]; then rm -rf "$(cat "$MORVAX_WINE_STATE/base")"; fi
    rm -f "$MORVAX_WINE_STATE/base"
    started=$(date +%s)
    base=$(wine_base_prefix)
    echo "prefix $base made in $(($(date +%s) - started)) s"
    ;;
cleanup)
    if [ -f "$MORVAX_WINE_STATE/base" ]; then
        base=$(cat "$MORVAX_WINE_STATE/base")
        WINEPREFIX=$base wineserver -k >/dev/null 2>&1 || true
        case $base in
        */morvax-wine-base.*) rm -rf "$base" ;;
        esac
        rm -f "$MORVAX_WINE_STATE/base"
    fi
    ;;
*)
    echo "usage: prefix.sh setup|cleanup" >&2
    exit 2
    ;;
esac
