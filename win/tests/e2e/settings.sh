#!/bin/bash
# morvax.ini: a first start finds no file, shows 80 x 25 cells and the about
# box, and leaves newuser=0 behind in the user's application-data folder
# (%APPDATA%\morvax, made for it), not in the Windows directory, which an
# ordinary user cannot write on today's Windows; a file in the Windows
# directory with rows, columns, place and colours (an earlier version's)
# gives a window of that size at that place, drawn in those colours, and
# "&Save Settings" from the system menu writes them to the user's file,
# leaving the old one alone; rows and columns of 0 there give 80 x 25 again.
. "$(dirname "$0")/lib.sh"

INI=$(user_settings_file)
OLD_INI=$MORVAX_INI
[ ! -e "$INI" ] && [ ! -e "$OLD_INI" ] || fail "a fresh prefix has no morvax.ini"

# Waits for a window of that title and answers it with Return.
answer_window() {
    local title=$1 what=$2 id
    wait_until "$what" bash -c "xdotool search --onlyvisible --name '$title' >/dev/null" || return 1
    id=$(xdotool search --onlyvisible --name "$title" | head -1)
    screenshot "e2e-settings-$3"
    xdotool windowfocus --sync "$id" 2>/dev/null
    sleep 0.2
    keys Return
    wait_until "$what closes" bash -c "! xdotool search --onlyvisible --name '$title' >/dev/null"
}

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
answer_window '^Greetings!$' "the about box on the first run" first-run
wait_until "the first run writes newuser=0" grep -q '^newuser=0' "$INI"
[ "$(tr -d '\r' <"$INI")" = $'[morvax]\nnewuser=0' ] || fail "after the first run the file holds: $(cat "$INI")"
[ ! -e "$OLD_INI" ] || fail "the first run wrote in the Windows directory: $(cat "$OLD_INI")"
xdotool windowfocus --sync "$WINDOW"
stop_morvax

rm -f "$INI"
old_settings=$'[morvax]\r\nnewuser=0\r\nrows=30\r\ncols=100\r\nx=20\r\ny=40\r\nwindow=255\r\ntext=16777215\r\n'
printf '%s' "$old_settings" >"$OLD_INI"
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

# "&Save Settings": Alt+Space opens the system menu; Up from its top goes
# round to "Shoot Me Dead!", then "About...", then "Save Settings".
keys alt+space
sleep 0.5
keys Up Up Up Return
answer_window '^morvax Message$' "the message after saving" saved
saved=$(tr -d '\r' <"$INI")
for line in rows=30 cols=100 x=20 y=40 window=255 text=16777215 name=terminal height=14 \
    weight=432; do
    grep -qx "$line" <<<"$saved" || fail "the saved file lacks $line: $(echo $saved)"
done
printf '%s' "$old_settings" | cmp -s - "$OLD_INI" || fail "saving changed the Windows directory's file"
xdotool windowfocus --sync "$WINDOW"
stop_morvax

printf '[morvax]\r\nnewuser=0\r\nrows=0\r\ncols=0\r\n' >"$INI"
start_morvax
wait_until "rows and cols of 0 give 80 x 25" grep -q '^rows 25 cols 80 ' "$GRID"
stop_morvax
finish
