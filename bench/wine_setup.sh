# Sourced by the window build's benchmarks: the program to measure ($1, or
# build-win/morvax.exe), the peer benchmark's inputs in bench/data (made
# when missing) and the end-to-end library that starts and drives it.
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
exe=$(readlink -f "${1:-$top/build-win/morvax.exe}")
data=$top/bench/data
peers=${MORVAX_PEERS:-$top/../shared/bench/peers.py}
[ -f "$data/big.txt" ] || python3 "$peers" gen "$data"
. "$top/win/tests/e2e/lib.sh" "$exe"
