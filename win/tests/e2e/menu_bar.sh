#!/bin/bash
# morvax.exe end to end: toggle-window-menu shows the menu bar and commands
# are chosen from it with the keyboard (Alt+Space opens the system menu, the
# arrow keys go on to the menu bar), one of them through the open dialog;
# set-window-size sizes the grid; the about box opens from the system menu
# and closes on its OK; and when the session ends with a changed buffer,
# answering Yes saves it.
. "$(dirname "$0")/lib.sh"

printf 'first line\r\n' >"$WORK/notes.txt"
start_morvax "$(winpath "$WORK/notes.txt")"
wait_for "^text first line" "the file's text"

# The menu bar takes rows from the client area.
read -r rows cols < <(grid_size)
keys alt+x
type_text "toggle-window-menu"
keys Return
wait_until "the menu bar takes room" bash -c "! grep -q '^rows $rows cols $cols ' '$GRID'"
screenshot menus-bar
# Help is the fifth pop-up: Alt+Space opens the system menu, Right moves to
# File, open on its first item, and on to Help; Return chooses apropos.
keys alt+space
sleep 0.5
keys Right Right Right Right Right
sleep 0.3
screenshot menus-help-open
keys Return
wait_for "^text apropos: a" "apropos run with its reply a"
screenshot menus-apropos

# File, find-file: the open dialog, then the file chosen there is visited
# as find-file with that name typed would (no directory put in front).
printf 'other text\r\n' >"$WORK/other file.txt"
keys alt+space
sleep 0.5
keys Right Return
dialog=$(timeout 10 xdotool search --sync --onlyvisible --name '^Open$' | head -1)
[ -n "$dialog" ] || fail "no open dialog"
sleep 0.5
screenshot menus-open-dialog
xdotool windowfocus --sync "$dialog" 2>/dev/null
keys Home shift+End
type_text "$(winpath "$WORK/other file.txt")"
keys Return
wait_for "^text other text" "the file chosen in the dialog"
wait_for "other file.txt" "its mode line"

# set-window-size: the grid holds what was asked, menu bar and all.
set_window_size 20,70
wait_until "the grid is 20 x 70" bash -c "grep -q '^rows 20 cols 70 ' '$GRID'"

# The about box, from the system menu; OK closes it.
before=$(row 0)
keys alt+space
sleep 0.5
screenshot menus-system
# Wine adds its own "About Wine" with the same letter: go up from the top,
# past "Shoot Me Dead!", to ours.
keys Up Up Return
about=$(timeout 10 xdotool search --sync --onlyvisible --name '^Greetings!$' | head -1)
[ -n "$about" ] || fail "no about box"
screenshot menus-about
xdotool windowfocus --sync "$about" 2>/dev/null
keys Return
wait_until "the about box closes" bash -c "! xdotool search --onlyvisible --name '^Greetings!$' >/dev/null"
sleep 0.5
screenshot menus-about-closed
[ "$(row 0)" = "$before" ] || fail "the key that closed the about box reached the editor: $(row 0)"

# A changed buffer when the session ends: the question, Yes, and the file on
# disk holds the change.
xdotool windowfocus --sync "$WINDOW"
keys ctrl+x b
type_text "notes.txt"
keys Return
type_text "Saved "
wait_for "^text Saved first line" "typed text"
WINEPREFIX="$WINEPREFIX" wineboot --end-session >"$WORK/wineboot.log" 2>&1 &
wineboot_pid=$!
question=$(timeout 20 xdotool search --sync --onlyvisible --name '^morvax Question$' | head -1)
[ -n "$question" ] || fail "no session-end question"
screenshot menus-end-session
xdotool windowfocus --sync "$question" 2>/dev/null
keys y
wait_until "the file holds the change" bash -c \
    "[ \"\$(od -An -c '$WORK/notes.txt' | tr -d ' \n')\" = 'Savedfirstline\r\n' ]"
wait "$wineboot_pid"
finish
