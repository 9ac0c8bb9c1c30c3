# Searching a real file: an incremental search typed key by key, with its
# prompt, a failing key, a rubout, a repeat and the key that ends it; then a
# query-replace session answered key by key and the file saved.
source "$(dirname "$0")/lib.sh" "$1"

cursor_at() { [[ "$(pane_format '#{cursor_x},#{cursor_y}')" == "$1" ]]; }
expect_cursor() { wait_until "the cursor at $1" cursor_at "$1"; }
expect_echo() { wait_until "the echo line \"$1\"" row_is 24 "$1"; }

file="$E2E_DIR/haystack.txt"
for i in $(seq 1 60); do
    case $i in
        40) echo "line 40 holds a needle here" ;;
        50) echo "line 50: NEEDLE again" ;;
        *) echo "line $i of hay" ;;
    esac
done >"$file"

start_shell
start_editor "$file"
wait_until "the file's mode line" row_has 23 "haystack.txt"

keys C-s
expect_echo "I-search:"
type_text "n"
expect_echo "I-search: n"
type_text "e"
expect_echo "I-search: ne"
# The match is off the first screen: the window moves to it.
type_text "e"
expect_echo "I-search: nee"
wait_until "the window to show line 40" screen_has "line 40 holds a needle here"
needle_row=$(screen | grep -nF "line 40 holds" | cut -d: -f1)
expect_cursor "19,$((needle_row - 1))"
type_text "dlx"
expect_echo "Failing I-search: needlx"
keys BSpace
expect_echo "I-search: needl"
expect_cursor "21,$((needle_row - 1))"
# C-s goes on to the next match, in capitals on line 50.
keys C-s
wait_until "the window to show line 50" screen_has "line 50: NEEDLE again"
upper_row=$(screen | grep -nF "line 50:" | cut -d: -f1)
expect_cursor "14,$((upper_row - 1))"
# C-e ends the search, sets the mark where it began and runs.
keys C-e
expect_echo "Mark set."
expect_cursor "21,$((upper_row - 1))"

# Backward, ended by ESC: the key after it runs as a META key (M-x here).
keys C-r
expect_echo "I-search backward:"
type_text "40 h"
expect_echo "I-search backward: 40 h"
expect_cursor "5,$((needle_row - 1))"
keys Escape
keys x
expect_echo "M-x"
type_text "what-line"
keys Enter
wait_until "the line report" row_has 24 "Line 40 "

# Query replace from the top: SPC replaces, n skips, an unknown key shows
# the help line, ! replaces the rest.
keys Escape '<'
wait_until "the top of the file" row_is 0 "line 1 of hay"
keys Escape %
expect_echo "Query replace: (default 40 h)"
type_text "hay"
keys Enter
wait_until "the replacement question" row_has 24 "Query replace hay with:"
type_text "straw"
keys Enter
expect_echo "Query replacing hay with straw:"
expect_cursor "13,0"
keys Space
expect_row 0 "line 1 of straw"
expect_cursor "13,1"
type_text "n"
expect_cursor "13,2"
type_text "x"
expect_echo "<SP> replace, [.] rep-end, <DEL> don't, [!] repl rest <ESC> quit"
row_is 2 "line 3 of hay" || fail "the help key replaced the match"
type_text "!"
expect_echo "(57 replacements done)"
screen_has "line 60 of straw" || fail "the last line was not replaced"
keys Escape '<'
expect_row 0 "line 1 of straw"
row_is 1 "line 2 of hay" || fail "the skipped match was replaced"
row_is 2 "line 3 of straw" || fail "the match after the help line was not replaced"
keys C-x C-s
wait_until "the save message" row_has 24 "Wrote"
[[ $(grep -c "of straw" "$file") == 57 ]] || fail "the file holds $(grep -c "of straw" "$file") replaced lines"
[[ $(grep -c "of hay" "$file") == 1 ]] || fail "the skipped line is not in the file"
keys C-x C-c
wait_until "the editor to exit" editor_exited
echo "ok"
