#!/usr/bin/env bash
# Figures for morvax.exe under Wine beside morvax-dos's from the same run:
#  - time from start to the first painted screen of the 100 MB file of the
#    peer benchmark (morvax-dos through bench/peers.sh --tests open);
#  - text-drawing calls and cells drawn per typed key, in the middle of a
#    line at line 5,000 of the 10,000-line file;
#  - calls and cells per Page-Down (each row should be drawn once).
# The counts come from the grid-file diagnostic (MORVAX_GRID_FILE).
#   bench/wine_bench.sh [build-win/morvax.exe]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
exe=$(readlink -f "${1:-$top/build-win/morvax.exe}")
data=$top/bench/data
peers=${MORVAX_PEERS:-$top/../shared/bench/peers.py}
[ -f "$data/big.txt" ] || python3 "$peers" gen "$data"
. "$top/win/tests/e2e/lib.sh" "$exe"

wait_seq_after() {  # waits for a grid write newer than sequence $1
    for _ in $(seq 400); do
        local s
        s=$(sed -n 's/^seq //p' "$GRID" 2>/dev/null)
        [ -n "$s" ] && [ "$s" -gt "$1" ] && return 0
        sleep 0.02
    done
    return 1
}
seq_now() { sed -n 's/^seq //p' "$GRID"; }
drawn() { sed -n 's/^drawn \([0-9]*\) calls \([0-9]*\) cells/\1 \2/p' "$GRID"; }

echo "== morvax-dos: open (peer harness)"
if [ -x "$top/build/morvax-dos" ]; then
    bash "$top/bench/peers.sh" --tests open --editors morvax-dos --runs 1 | grep -i -E "big|open|editor" || true
fi

# Wine's own start-up is in every figure: the small file shows how much.
open_time() {
    local file=$1 first_line
    first_line=$(head -1 "$file" | cut -c1-30)
    local start end
    start=$(date +%s.%N)
    : >"$GRID"
    MORVAX_GRID_FILE=$(winpath "$GRID") wine "$exe" "$(winpath "$file")" >/dev/null 2>&1 &
    MORVAX_PID=$!
    for _ in $(seq 6000); do
        grep -qF -- "$first_line" "$GRID" 2>/dev/null && break
        sleep 0.01
    done
    end=$(date +%s.%N)
    printf '%s: %.2f s\n' "$(basename "$file")" "$(echo "$end - $start" | bc)"
    local window
    window=$(xdotool search --onlyvisible --name '^morvax' | head -1)
    xdotool windowfocus --sync "$window" key --delay 40 ctrl+x ctrl+c
    wait "$MORVAX_PID" 2>/dev/null || true
    MORVAX_PID=
}
echo "== morvax.exe: start to the first painted screen (the start-up pause of half a second included)"
for run in 1 2 3; do
    open_time "$data/small.txt"
    open_time "$data/big.txt"
done

echo "== morvax.exe: drawing per typed key and per page (mid.txt, line 5000)"
cp "$data/mid.txt" "$WORK/mid.txt"
start_morvax "$(winpath "$WORK/mid.txt")"
keys alt+x; type_text "goto-line"; keys Return; type_text "5000"; keys Return
keys ctrl+f ctrl+f ctrl+f ctrl+f ctrl+f
sleep 1
read -r c0 n0 < <(drawn)
for _ in $(seq 20); do
    s=$(seq_now)
    type_text "x"
    wait_seq_after "$s" || true
done
read -r c1 n1 < <(drawn)
echo "typed 20 keys: $(( (c1 - c0) )) text calls, $(( (n1 - n0) )) cells: $(echo "scale=1; ($c1 - $c0) / 20" | bc) calls and $(echo "scale=1; ($n1 - $n0) / 20" | bc) cells per key"
read -r c0 n0 < <(drawn)
for _ in $(seq 10); do
    s=$(seq_now)
    keys Next
    wait_seq_after "$s" || true
done
read -r c1 n1 < <(drawn)
read -r rows cols < <(grid_size)
echo "10 pages of $((rows - 2)) text rows: $(echo "scale=1; ($c1 - $c0) / 10" | bc) calls and $(echo "scale=1; ($n1 - $n0) / 10" | bc) cells per page"
keys ctrl+x ctrl+c; type_text "n"; type_text "yes"; keys Return
