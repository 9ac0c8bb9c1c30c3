#!/usr/bin/env bash
# Figures for morvax.exe under Wine beside morvax-dos's from the same run:
#  - time from start to the first painted screen of the 100 MB file of the
#    peer benchmark, raw and beyond opening an empty file, for both programs
#    (morvax-dos in a pty through the peer harness's driver, bench/dos_open.py);
#  - text-drawing calls and cells drawn per typed key, in the middle of a
#    line at line 5,000 of the 10,000-line file;
#  - calls and cells per Page-Down (each row should be drawn once).
# The counts come from the grid-file diagnostic (MORVAX_GRID_FILE).
#   bench/wine_bench.sh [build-win/morvax.exe]     (MORVAX_OPEN_RUNS=5 runs each)
set -euo pipefail
. "$(dirname "$0")/wine_setup.sh"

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

# Opening: start to the first painted screen of the 100 MB file, raw and
# beyond the same program opening an empty file, which takes away what every
# start costs (Wine's own start; morvax.exe's start-up message and its half
# second pause). The pause counts four ticks of the 130 ms timer, and a tick
# that fell due while the file was read comes at once, so up to one tick of
# reading hides in it: the time to the start-up message (the file read, the
# pause not begun) is given beside it. Both programs in turn, in one run.
: >"$data/empty.txt"
dos=$top/build/morvax-dos
[ -x "$dos" ] || cmake --build "$top/build" --target morvax-dos

# Seconds to the grid showing the start-up message and then the text, in
# open_message and open_screen. The
# wait uses no other process (bash's own clock, reads and timed waits), so it
# takes no time from the program on a machine of few cores.
exec {tick_fd}<> <(:)
exe_open() {
    local file=$1 want=$2 start now shown="" grid text
    grid=$(mktemp "$WORK/open-XXXXXX")
    start=$EPOCHREALTIME
    MORVAX_GRID_FILE=$(winpath "$grid") wine "$exe" "$(winpath "$file")" >/dev/null 2>&1 &
    local pid=$!
    for _ in $(seq 12000); do
        text=""
        read -r -d '' text <"$grid" || true
        now=$EPOCHREALTIME
        [ -z "$shown" ] && [[ $text == *"Home dir:"* ]] && shown=$now
        [[ $text == *"$want"* ]] && break
        read -r -t 0.005 -u "$tick_fd" || true
    done
    open_message=$(echo "${shown:-$now} - $start" | bc)
    open_screen=$(echo "$now - $start" | bc)
    local window
    window=$(xdotool search --onlyvisible --name '^morvax' | head -1)
    xdotool windowfocus --sync "$window" key --delay 40 ctrl+x ctrl+c
    for _ in $(seq 200); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "morvax.exe on $(basename "$file") did not end" >&2
        kill "$pid" 2>/dev/null || true
    fi
    wait "$pid" 2>/dev/null || true
    # The next start must not find this window while it goes.
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name '^morvax' >/dev/null 2>&1 || break
        sleep 0.05
    done
}

median() { sort -g | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }
runs=${MORVAX_OPEN_RUNS:-5}
: >"$WORK/open.txt"
echo "== opening the 100 MB file: $runs runs of each program in turn (seconds)"
# A first start of each, not counted: page cache, Wine's own files.
python3 "$top/bench/dos_open.py" "$peers" "$dos" "$data" empty.txt big.txt >/dev/null
exe_open "$data/big.txt" alpha0start
for run in $(seq "$runs"); do
    read -r _ dos_empty < <(python3 "$top/bench/dos_open.py" "$peers" "$dos" "$data" empty.txt)
    read -r _ dos_big < <(python3 "$top/bench/dos_open.py" "$peers" "$dos" "$data" big.txt)
    exe_open "$data/empty.txt" $'\ntext -----empty.txt'
    exe_empty_msg=$open_message exe_empty=$open_screen
    exe_open "$data/big.txt" alpha0start
    exe_big_msg=$open_message exe_big=$open_screen
    echo "$dos_empty $dos_big $exe_empty_msg $exe_empty $exe_big_msg $exe_big" >>"$WORK/open.txt"
    printf 'run %d: morvax-dos empty %.3f big %.3f | morvax.exe empty %.3f big %.3f (start-up message %.3f and %.3f)\n' \
        "$run" "$dos_empty" "$dos_big" "$exe_empty" "$exe_big" "$exe_empty_msg" "$exe_big_msg"
done
col() { awk -v c="$1" '{print $c}' "$WORK/open.txt" | median; }
beyond() { awk -v a="$1" -v b="$2" '{print $b - $a}' "$WORK/open.txt" | median; }
dos_beyond=$(beyond 1 2)
exe_beyond=$(beyond 4 6)
exe_beyond_msg=$(beyond 3 5)
printf 'medians       %10s %10s %14s\n' "empty" "100 MB" "beyond empty"
printf 'morvax-dos    %10.3f %10.3f %14.3f\n' "$(col 1)" "$(col 2)" "$dos_beyond"
printf 'morvax.exe    %10.3f %10.3f %14.3f   (to the first screen)\n' "$(col 4)" "$(col 6)" "$exe_beyond"
printf 'morvax.exe    %10.3f %10.3f %14.3f   (to the start-up message: the file read)\n' "$(col 3)" "$(col 5)" "$exe_beyond_msg"
printf 'morvax.exe / morvax-dos beyond empty: %.2f to the first screen, %.2f to the message (goal: at most 2)\n' \
    "$(echo "$exe_beyond / $dos_beyond" | bc -l)" "$(echo "$exe_beyond_msg / $dos_beyond" | bc -l)"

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
wait "$MORVAX_PID" 2>/dev/null || true
MORVAX_PID=
