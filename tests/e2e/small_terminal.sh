# A terminal narrower than 80 columns or lower than 3 rows is refused with
# a message and status 1, and left as it was. A lower terminal than 25 rows
# is used whole: at 80 x 24, the default of most terminal programs, the
# editor starts with its echo line on the bottom row, and typing and a
# prompt work there; grown to 25 rows it takes the full DOS screen.
source "$(dirname "$0")/lib.sh" "$1"

for size in "79 25" "60 20" "80 2"; do
    read -r cols rows <<<"$size"
    start_shell "$cols" "$rows"
    start_editor "2>\"$E2E_DIR/stderr\""
    wait_until "the editor to give up at ${cols}x${rows}" editor_exited
    [[ "$(editor_exit_status)" == 1 ]] || fail "${cols}x${rows}: exit status $(editor_exit_status), wanted 1"
    message=$(cat "$E2E_DIR/stderr")
    wanted="morvax-dos needs a terminal of at least 80 columns and 3 rows"
    [[ "$message" == "$wanted" ]] || fail "${cols}x${rows}: message \"$message\", wanted \"$wanted\""
    expect_terminal_restored
done

start_shell 80 24
start_editor
wait_until "the start-up mode line on row 22" row_has 22 "*scratch*"
wait_until "the version message on the bottom row" row_has 23 "$E2E_VERSION"
type_text "typed at 80 x 24"
expect_row 0 "typed at 80 x 24"
keys C-x C-f
wait_until "the prompt on the bottom row" row_has 23 "Find file:"
keys C-g
wait_until "the prompt given up" eval '! row_has 23 "Find file:"'

# A window of 22 text rows: the 23rd line scrolls it.
for i in $(seq 2 23); do
    keys Enter
    type_text "line $i"
done
wait_until "the window to scroll to line 23" screen_has "line 23"
[[ "$(row 0)" != "typed at 80 x 24" ]] || fail "the window did not scroll within 22 rows"

tmx resize-window -t e2e -x 80 -y 25
wait_until "the mode line on row 23" row_has 23 "*scratch*"
wait_until "the new size on the echo line" row_is 24 "New size 25 by 80"
tmx resize-window -t e2e -x 80 -y 30
wait_until "the larger terminal" eval '[[ "$(pane_format "#{window_height}")" == 30 ]]'
type_text "!"
wait_until "the screen kept at 25 rows" eval 'row_has 23 "*scratch*" && [[ -z "$(screen | sed -n "26,30p" | tr -d "\n")" ]]'
screen_has "line 23!" || fail "the key typed at 30 rows did not arrive"
quit_editor
echo "ok"
