#!/bin/bash
# The clipboard carries the characters the screen shows: code page 437
# bytes go out as Unicode text, read back with xclip, and Unicode text set
# with xclip comes in as the bytes that show it, '?' for a character with
# none, which the echo line counts. Line ends keep the clipboard's rules.
. "$(dirname "$0")/lib.sh"

# The clipboard as xclip reads it, in hex.
clipboard_hex() { xclip -o -selection clipboard 2>/dev/null | od -An -tx1 | tr -d ' \n'; }
clipboard_is() { [ "$(clipboard_hex)" = "$1" ]; }
hex() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n'; }

printf 'caf\x82 \x81\r\n\xC9\xCD\xBB \xB0\r\nend\r\n' >"$WORK/chars.txt"
start_morvax "$(winpath "$WORK/chars.txt")"
wait_for "^text end" "the file's text"
run_command toggle-window-menu
sleep 0.5

# Copy Region of the two first lines: Unicode text (Wine hands it to X as
# UTF-8, its CR LF as LF).
keys ctrl+space Down Down
wait_until "dot on the third line" caret_is "2 0"
edit_menu_item 2
want=$(hex $'café ü\n╔═╗ ░\n')
wait_until "the clipboard holds the two lines as they show" clipboard_is "$want"
echo "the X clipboard holds: $(xclip -o -selection clipboard | od -An -c | tr -s ' ')"

# Unicode text from X: é ü ░ ╔ become their bytes, € and 日 '?'; CR LF and
# a lone CR end lines.
printf 'é ü ░ ╔ € 日\r\nCR LF\rlone CR' | xclip -selection clipboard
sleep 0.3
edit_menu_item 1
wait_until "the pasted first line" row_is 2 '\x82 \x81 \xB0 \xC9 ? ?'
wait_until "the count of characters with no form" echo_is "2 characters had no form here and became ?"
row_is 3 "CR LF" || fail "the second pasted line: '$(row 3)'"
row_is 4 "lone CRend" || fail "the third pasted line: '$(row 4)'"
screenshot e2e-clipboard-characters

# One character with no form, a surrogate pair: the message in the singular.
keys Return
printf 'smile \xF0\x9F\x98\x80.' | xclip -selection clipboard
sleep 0.3
edit_menu_item 1
wait_until "the emoji as one ?" row_is 5 "smile ?.end"
wait_until "the count of one" echo_is "1 character had no form here and became ?"

# Saved, the bytes are the ones shown.
keys ctrl+x ctrl+s
wait_for "^text Wrote " "the save message"
want=$(hex $'caf\x82 \x81\r\n\xC9\xCD\xBB \xB0\r\n\x82 \x81 \xB0 \xC9 ? ?\r\nCR LF\r\nlone CR\r\nsmile ?.end\r\n')
[ "$(od -An -tx1 "$WORK/chars.txt" | tr -d ' \n')" = "$want" ] ||
    fail "saved bytes: $(od -An -c "$WORK/chars.txt")"
finish
