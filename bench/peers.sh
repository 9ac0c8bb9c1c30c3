#!/usr/bin/env bash
# Drives the real build/morvax-dos in an 80x25 pty with the shared peer
# harness and prints its figures: bytes written per key, CPU per key, time
# to the first screen. The peer editors the harness knows are measured in the same run
# when they are installed and named with --editors.
#   bench/peers.sh [--tests typing,open] [--editors morvax-dos,...] [--runs N]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
peers=${MORVAX_PEERS:-$top/../shared/bench/peers.py}
if [ ! -f "$peers" ] && [ -z "${MORVAX_PEERS:-}" ]; then
  # A worktree: the harness sits beside the main checkout.
  common=$(git -C "$top" rev-parse --path-format=absolute --git-common-dir 2>/dev/null || true)
  [ -n "$common" ] && peers=$(dirname "$common")/../shared/bench/peers.py
fi
data=$top/bench/data
tests=typing
editors=morvax-dos
runs=3
while [ $# -gt 0 ]; do
  case "$1" in
    --tests) tests=$2; shift 2 ;;
    --editors) editors=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
[ -x "$top/build/morvax-dos" ] || cmake --build "$top/build" --target morvax-dos
[ -d "$data" ] || python3 "$peers" gen "$data"
python3 "$peers" run "$data" --runs "$runs" --tests "$tests" --editors "$editors" \
  --morvax "$top" --json "$top/bench/data/last.json" --md "$top/bench/data/last.md"
cat "$top/bench/data/last.md"
