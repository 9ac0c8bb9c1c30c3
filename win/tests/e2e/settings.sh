#!/bin/bash
# morvax.ini in the Windows directory of the prefix: a first start finds no
# file, shows 80 x 25 cells and leaves newuser=0 behind; a file with rows,
# columns, place and colours gives a window of that size at that place,
# drawn in those colours; rows and columns of 0 give 80 x 25 again.
. "$(dirname "$0")/lib.sh"

INI=$MORVAX_INI
[ ! -e "$INI" ] || fail "a fresh prefix has no morvax.ini"

stop_morvax() {
    keys ctrl+x ctrl+c
    wait_until "the process ends" bash -c "! kill -0 $MORVAX_PID 2>/dev/null"
    MORVAX_PID=
}

# The colour of the screen pixel at the middle of cell (row, col).
cell_colour() {
    local x y
    read -r x y < <(cell_point "$1" "$2")
    import -window root "$WORK/screen.png" 2>/dev/null
    convert "$WORK/screen.png" -format "%[pixel:p{$x,$y}]" info: 2>/dev/null
}

MORVAX_FIRST_RUN=1 start_morvax
wait_until "80 x 25 cells without a settings file" grep -q '^rows 25 cols 80 ' "$GRID"
wait_until "the first run writes newuser=0" grep -q '^newuser=0' "$INI"
[ "$(tr -d '\r' <"$INI")" = $'[morvax]\nnewuser=0' ] || fail "after the first run the file holds: $(cat "$INI")"
stop_morvax

printf '[morvax]\r\nnewuser=0\r\nrows=30\r\ncols=100\r\nx=20\r\ny=40\r\nwindow=255\r\ntext=16777215\r\n' >"$INI"
start_morvax
wait_until "the file's 30 x 100 cells" grep -q '^rows 30 cols 100 ' "$GRID"
eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
[ "$X" = 20 ] && [ "$Y" = 40 ] || fail "the window at $X,$Y, not at the file's 20,40"
screenshot e2e-settings-colours
colour=$(cell_colour 5 40)
case "$colour" in
    "srgb(255,0,0)" | red) ;;
    *) fail "the window colour from the file (red) is not what an empty cell shows: $colour" ;;
esac
stop_morvax

printf '[morvax]\r\nnewuser=0\r\nrows=0\r\ncols=0\r\n' >"$INI"
start_morvax
wait_until "rows and cols of 0 give 80 x 25" grep -q '^rows 25 cols 80 ' "$GRID"
stop_morvax
finish
