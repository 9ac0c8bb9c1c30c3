#!/bin/bash
# What the window build takes from outside and must not trust or split
# wrongly: a quoted file name with a blank on the command line is one name;
# a settings file with a place off every screen, rows and columns of
# 2147483647 and a font height of 1000 still gives a window on the desktop
# with room for 25 x 80 cells; and set-window-size past the grid's limit
# says so in the alert, as a window grown past it does.
. "$(dirname "$0")/lib.sh"
WINDOW_TEXT=$(dirname "$MORVAX_EXE")/tests/window_text.exe
INI=$(user_settings_file)
mkdir -p "$(dirname "$INI")"

stop_morvax() {
    xdotool windowfocus --sync "$WINDOW" 2>/dev/null
    keys ctrl+x ctrl+c
    wait_until "the process ends" bash -c "! kill -0 $MORVAX_PID 2>/dev/null"
    MORVAX_PID=
}

# The window wholly on the 1280 x 1024 screen of the session, or at least
# its top-left corner when it is larger.
on_screen() {
    eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
    [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ "$X" -lt 1280 ] && [ "$Y" -lt 1024 ] &&
        { [ $((X + WIDTH)) -le 1280 ] || [ "$X" = 0 ]; } &&
        { [ $((Y + HEIGHT)) -le 1024 ] || [ "$Y" = 0 ]; } ||
        fail "$1: the window at $X,$Y size ${WIDTH}x$HEIGHT is off the screen"
}

# Names with blanks, quoted as Windows passes them (Wine quotes each
# argument that holds a blank): each is one file.
printf 'text of a b\r\n' >"$WORK/a b.txt"
printf 'plain text\r\n' >"$WORK/plain.txt"
printf '[morvax]\r\nnewuser=0\r\n' >"$INI"
start_morvax "$(winpath "$WORK/a b.txt")" "$(winpath "$WORK/plain.txt")"
wait_for "^text plain text" "the last file named"
keys ctrl+x b
type_text "a b.txt"
keys Return
wait_for "^text text of a b" "the file with a blank in its name"
keys ctrl+x ctrl+b
wait_for "plain.txt" "the buffer list"
listed=$(grep '^text ' "$GRID" | grep -c '\.txt')
grep -q '"' "$GRID" && fail "a quote reached a name: $(grep '"' "$GRID")"
[ "$listed" -ge 2 ] || fail "the buffer list shows $listed files"
screenshot e2e-limits-names

# set-window-size past the limit: the window gets what the grid holds and
# the alert says that the limit was reached; within it, no alert.
set_window_size 310,210
box=$(window_titled '^morvax Message$')
[ -n "$box" ] || fail "no alert after set-window-size 310,210"
[ -n "$box" ] && {
    box_text "morvax Message" | grep -qx "Static .* Internal limit: max rows/cols reached." ||
        fail "the alert says: $(box_text "morvax Message")"
    screenshot e2e-limits-alert
    wine "$WINDOW_TEXT" "morvax Message" press OK || fail "no OK in the alert"
}
xdotool windowfocus --sync "$WINDOW" 2>/dev/null
set_window_size 20,70
wait_until "the grid is 20 x 70" grep -q '^rows 20 cols 70 ' "$GRID"
sleep 1
[ -z "$(xdotool search --onlyvisible --name '^morvax Message$' 2>/dev/null)" ] ||
    fail "an alert within the limit: $(box_text "morvax Message")"
stop_morvax

# A hostile settings file, in the Windows directory (read for the keys the
# user's file, holding only newuser=0, lacks).
OLD_INI=$MORVAX_INI
printf '[morvax]\r\nnewuser=0\r\nx=99999999\r\ny=99999999\r\nrows=2147483647\r\ncols=2147483647\r\nheight=1000\r\n' >"$OLD_INI"
start_morvax
on_screen "x=y=99999999, rows=cols=2147483647"
read -r rows cols < <(grid_size)
[ "$rows" -ge 25 ] && [ "$cols" -ge 80 ] && [ "$rows" -le 300 ] && [ "$cols" -le 200 ] ||
    fail "rows=cols=2147483647 and height=1000 give a grid of $rows x $cols"
screenshot e2e-limits-hostile
stop_morvax

for place in '-99999999 -99999999' '99999999 -99999999' '-99999999 99999999'; do
    read -r x y <<<"$place"
    printf '[morvax]\r\nnewuser=0\r\nx=%s\r\ny=%s\r\nheight=1000\r\n' "$x" "$y" >"$OLD_INI"
    start_morvax
    on_screen "x=$x y=$y"
    wait_until "height=1000 falls back to a font that keeps 25 x 80" grep -q '^rows 25 cols 80 ' "$GRID"
    stop_morvax
done
finish
