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
for window in $(xdotool search --onlyvisible --name '^morvax'); do
    xdotool windowfocus --sync "$window"
    xdotool key --delay 40 ctrl+x ctrl+c
done
wait_until "both copies end" bash -c "! kill -0 $first_pid 2>/dev/null && ! kill -0 $second_pid 2>/dev/null"
MORVAX_PID=
[ -n "$first_window" ] || fail "no first window"
finish
