#!/usr/bin/env bash
# Peak resident memory of morvax.exe under Wine beside morvax-dos's, in one
# run: each program opens an empty file and then the 100 MB file of the peer
# benchmark; the peak (VmHWM) is read once the first screen is drawn, and
# what counts is the growth beyond the empty file (Wine's own start and the
# window build's pool take away). morvax-dos runs in a pty through the peer
# harness's driver (bench/dos_open.py). Needs the Windows tree, Wine, Xvfb
# and xdotool, like bench/wine_bench.sh.
#   bench/wine_memory.sh [build-win/morvax.exe]     (MORVAX_OPEN_RUNS=3 runs each)
set -euo pipefail
. "$(dirname "$0")/wine_setup.sh"
: >"$data/empty.txt"
dos=$top/build/morvax-dos
[ -x "$dos" ] || cmake --build "$top/build" --target morvax-dos

# The process of ours that runs the program: the Wine loader started by
# start_morvax or one of its descendants, by its command line.
exe_process() {
    local pids=$1 next p
    while [ -n "$pids" ]; do
        next=""
        for p in $pids; do
            tr '\0' ' ' <"/proc/$p/cmdline" 2>/dev/null | grep -qi 'morvax\.exe' && { echo "$p"; return; }
            next="$next $(cat /proc/"$p"/task/*/children 2>/dev/null)"
        done
        pids=$(echo $next)
    done
}

# Peak MiB of morvax.exe once the grid shows the text wanted.
exe_peak() {
    local file=$1 want=$2 pid kb
    start_morvax "$(winpath "$file")"
    for _ in $(seq 1200); do
        grep -q -- "$want" "$GRID" 2>/dev/null && break
        sleep 0.05
    done
    pid=$(exe_process "$MORVAX_PID")
    kb=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$pid/status")
    keys ctrl+x ctrl+c
    wait "$MORVAX_PID" 2>/dev/null || true
    MORVAX_PID=
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name '^morvax' >/dev/null 2>&1 || break
        sleep 0.05
    done
    echo "scale=1; $kb / 1024" | bc
}

median() { sort -g | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }
runs=${MORVAX_OPEN_RUNS:-3}
: >"$WORK/peaks.txt"
echo "== peak MiB at the first screen: an empty file and the 100 MB file, $runs runs each"
for run in $(seq "$runs"); do
    read -r _ _ dos_empty < <(python3 "$top/bench/dos_open.py" --rss "$peers" "$dos" "$data" empty.txt)
    read -r _ _ dos_big < <(python3 "$top/bench/dos_open.py" --rss "$peers" "$dos" "$data" big.txt)
    exe_empty=$(exe_peak "$data/empty.txt" 'empty.txt')
    exe_big=$(exe_peak "$data/big.txt" alpha0start)
    echo "$dos_empty $dos_big $exe_empty $exe_big" >>"$WORK/peaks.txt"
    echo "run $run: morvax-dos empty $dos_empty big $dos_big | morvax.exe empty $exe_empty big $exe_big"
done
col() { awk -v c="$1" '{print $c}' "$WORK/peaks.txt" | median; }
beyond() { awk -v a="$1" -v b="$2" '{print $b - $a}' "$WORK/peaks.txt" | median; }
printf 'medians (MiB)  %8s %8s %14s\n' "empty" "100 MB" "beyond empty"
printf 'morvax-dos     %8.1f %8.1f %14.1f\n' "$(col 1)" "$(col 2)" "$(beyond 1 2)"
printf 'morvax.exe     %8.1f %8.1f %14.1f\n' "$(col 3)" "$(col 4)" "$(beyond 3 4)"
printf 'morvax.exe / morvax-dos beyond empty: %.3f (goal: at most 1)\n' \
    "$(echo "$(beyond 3 4) / $(beyond 1 2)" | bc -l)"
