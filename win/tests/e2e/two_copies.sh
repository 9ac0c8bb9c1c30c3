#!/bin/bash
# A second copy of morvax.exe registers its own window class and opens a
# window of its own; each ends on C-x C-c.
. "$(dirname "$0")/lib.sh"

start_morvax
first_pid=$MORVAX_PID
first_window=$WINDOW
: >"$WORK/grid2.txt"
MORVAX_GRID_FILE=$(winpath "$WORK/grid2.txt") wine "$MORVAX_EXE" >"$WORK/wine2.log" 2>&1 &
second_pid=$!
wait_until "a second window" bash -c "[ \$(xdotool search --onlyvisible --name '^morvax' | wc -l) -ge 2 ]"
wait_until "the second copy paints" grep -q '^title morvax' "$WORK/grid2.txt"
screenshot two-copies
# Both windows open at the same place: a click activates the one on top,
# C-x C-c ends it, and the other is on top for the next round.
for round in 1 2; do
    read -r x y < <(cell_point 5 10)
    xdotool mousemove "$x" "$y" click 1
    sleep 0.3
    xdotool key --delay 40 ctrl+x ctrl+c
    wait_until "copy number $round ends" bash -c "[ \$(xdotool search --onlyvisible --name '^morvax' | wc -l) -le $((2 - round)) ]"
done
wait_until "both processes end" bash -c "! kill -0 $first_pid 2>/dev/null && ! kill -0 $second_pid 2>/dev/null"
MORVAX_PID=
[ -n "$first_window" ] || fail "no first window"
finish
