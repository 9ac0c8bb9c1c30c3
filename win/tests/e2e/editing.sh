#!/bin/bash
# morvax.exe end to end: visit a file by its Z:\ path, type, save (bytes on
# disk and the backup), function and Alt keys, a click that moves dot, a drag
# that sets the region and a right click that pastes it, a resize that
# changes the grid, and C-x C-c ending the process.
. "$(dirname "$0")/lib.sh"

printf 'first line\r\nsecond line\r\n' >"$WORK/notes.txt"
start_morvax "$(winpath "$WORK/notes.txt")"
wait_for "^text first line" "the file's text"
wait_for "notes.txt" "the mode line"
screenshot e2e-start

# Typing and saving: CR LF line ends, the old text in the backup.
type_text "New "
wait_for "^text New first line" "typed text"
keys ctrl+x ctrl+s
wait_for "^text Wrote " "the save message"
[ "$(od -An -c "$WORK/notes.txt" | tr -d ' \n')" = 'Newfirstline\r\nsecondline\r\n' ] ||
    fail "saved bytes: $(od -An -c "$WORK/notes.txt")"
cmp -s "$WORK/notes.bak" <(printf 'first line\r\nsecond line\r\n') || fail "backup holds the old text"

# Function keys: End, Home, Down; Ctrl+End (forward-paragraph) is left alone.
keys End
wait_until "End moves to the end of the line" caret_is "0 14"
keys Down Home
wait_until "Down, Home" caret_is "1 0"
# Alt keys: Alt+x is ESC x, the extended command prompt.
keys alt+x
wait_for "^text M-x" "the extended-command prompt"
type_text "what-line"
keys Return
wait_for "^text Line 2" "what-line's answer"

# A click moves dot.
click_cell 0 6
wait_until "a click puts dot at row 0 column 6" caret_is "0 6"
# A drag from column 0 to column 3 copies "New" into the kill buffer.
read -r x0 y0 < <(cell_point 0 0)
read -r x1 y1 < <(cell_point 0 3)
xdotool mousemove "$x0" "$y0" mousedown 1
sleep 0.2
xdotool mousemove "$x1" "$y1"
wait_for "^text Mark set; move cursor" "the drag's mark message"
screenshot e2e-drag
xdotool mouseup 1
wait_for "^text Use Right Button to paste text." "the copy message"
# A right click pastes it at the end of the second line.
click_cell 1 20 3
wait_for "^text second lineNew" "the pasted region"

# A larger window means a larger grid. Without a window manager the frame
# is the window's own: drag its bottom right corner.
read -r rows cols < <(grid_size)
eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
xdotool mousemove $((X + WIDTH - 3)) $((Y + HEIGHT - 3)) mousedown 1
sleep 0.2
xdotool mousemove $((X + WIDTH + 150)) $((Y + HEIGHT + 100))
sleep 0.2
xdotool mousemove $((X + WIDTH + 300)) $((Y + HEIGHT + 200)) mouseup 1
wait_until "the grid grows with the window" bash -c "! grep -q '^rows $rows cols $cols ' '$GRID'"
read -r new_rows new_cols < <(grid_size)
[ "$new_cols" -gt "$cols" ] && [ "$new_rows" -gt "$rows" ] || fail "size after resize: $new_rows x $new_cols (was $rows x $cols)"
wait_for "^text -\*!*-*notes.txt .*\^---" "the mode line across the wider grid"
screenshot e2e-resized

# C-x C-c with a changed buffer asks; answering yes ends the program.
keys ctrl+x ctrl+c
wait_for "Save file" "the save question"
type_text "n"
wait_for "really exit" "the exit question"
type_text "yes"
keys Return
wait_until "the process ends" bash -c "! kill -0 $MORVAX_PID 2>/dev/null"
MORVAX_PID=
[ "$(od -An -c "$WORK/notes.txt" | tr -d ' \n')" = 'Newfirstline\r\nsecondline\r\n' ] ||
    fail "the unsaved paste did not reach the file"
finish
