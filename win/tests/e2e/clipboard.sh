#!/bin/bash
# The clipboard end to end through the Edit menu of the menu bar: Copy
# Region read back with xclip, and text set with xclip pasted in.
. "$(dirname "$0")/lib.sh"

printf 'alpha\r\nbeta\r\ngamma\r\n' >"$WORK/list.txt"
start_morvax "$(winpath "$WORK/list.txt")"
wait_for "^text alpha" "the file's text"
run_command toggle-window-menu
sleep 0.5

# Two full lines: the mark at alpha, dot at gamma.
keys ctrl+space Down Down
wait_until "dot on the third line" caret_is "2 0"
edit_menu_item 2
wait_until "the clipboard holds the two lines" bash -c \
    "[ \"\$(xclip -o -selection clipboard 2>/dev/null | tr -d '\r')\" = \$'alpha\nbeta' ]"
echo "the X clipboard holds: $(xclip -o -selection clipboard | od -An -c | tr -s ' ')"

# Text with an empty line between two lines, set from X, pasted at gamma.
printf 'one\n\ntwo ' | xclip -selection clipboard
sleep 0.3
edit_menu_item 1
wait_for "^text two gamma" "the pasted text before gamma"
[ "$(row 2)" = "one" ] && [ "$(row 3)" = "" ] || fail "pasted lines: '$(row 2)' '$(row 3)'"
screenshot e2e-clipboard-pasted

# Cut Region: the pasted text goes back to the clipboard and leaves the
# buffer.
keys ctrl+space Up Up Home
wait_until "dot at the start of the pasted text" caret_is "2 0"
edit_menu_item 3
wait_until "the cut leaves gamma on the third line" row_is 2 "gamma"
wait_until "the clipboard holds the cut text" bash -c \
    "[ \"\$(xclip -o -selection clipboard 2>/dev/null | tr -d '\r')\" = \$'one\n\ntwo ' ]"
finish
