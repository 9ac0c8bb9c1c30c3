#!/bin/bash
# Characters typed through the keyboard become the code page 437 bytes the
# screen shows for them: é, ü and ░ go into the text, and one with no such
# byte (’, —, –, €) is refused with a beep and runs nothing. Before, the low
# byte of each ran a command: ’ yanked, — transposed, – started a search.
. "$(dirname "$0")/lib.sh"

beeps() { sed -n 's/^beeps //p' "$GRID"; }
# Checks for wait_until, which runs them again each time.
beeps_past() { [ "$(beeps)" -gt "$1" ]; }

printf 'abc\r\n' >"$WORK/typed.txt"
start_morvax "$(winpath "$WORK/typed.txt")"
wait_for "^text abc" "the file's text"
# "abc" in the kill buffer: a yank would bring it back.
keys ctrl+k
wait_until "the line is killed" row_is 0 ""

for c in ’ — – €; do
    before=$(beeps)
    type_text "$c"
    wait_until "a beep for $c" beeps_past "$before"
    [ "$(beeps)" -eq $((before + 1)) ] || fail "$c beeps $(($(beeps) - before)) times"
done
# Had any of them run a command, x would search, follow a yank or be typed
# elsewhere.
type_text "x"
wait_until "x alone on the line" row_is 0 x
[ "$(row 1)" = "" ] || fail "the second line: '$(row 1)'"
grep -q "^text I-search" "$GRID" && fail "a search started"

before=$(beeps)
type_text "éü░"
wait_until "é, ü and ░ as their bytes" row_is 0 'x\x82\x81\xB0'
[ "$(beeps)" -eq "$before" ] || fail "é, ü or ░ beeped"
screenshot e2e-typed-characters

keys ctrl+x ctrl+s
wait_for "^text Wrote " "the save message"
[ "$(od -An -tx1 "$WORK/typed.txt" | tr -d ' \n')" = "788281b00d0a" ] ||
    fail "saved bytes: $(od -An -tx1 "$WORK/typed.txt")"
finish
