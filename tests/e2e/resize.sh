# Shrinking the terminal below 25 rows lays the screen out again on the rows
# it has, echo line at the bottom; growing it back shows the whole screen
# again without a key being typed. Narrower than 80 columns the screen is
# clipped. A larger terminal shows the 25 x 80 screen at the top left.
source "$(dirname "$0")/lib.sh" "$1"

start_editor_and_wait
type_text "first line"
keys Enter
type_text "second line"
expect_row 1 "second line"

text_rows() { screen | sed -n "1,${1}p"; }
before_text=$(text_rows 23)

tmx resize-window -t e2e -x 50 -y 15
wait_until "the smaller screen" eval '[[ "$(row 0)" == "first line" && "$(pane_format "#{window_height}")" == 15 ]]'
wait_until "the mode line on row 13" row_has 13 "-morvax-"
wait_until "the echo line on the bottom row" row_has 14 "New size 15 by"
tmx resize-window -t e2e -x 80 -y 25
wait_until "the screen drawn again" eval '[[ "$(text_rows 23)" == "$before_text" ]]'
expect_row 24 "New size 25 by 80"

# One row fewer, as most terminal programs start: the echo line and a
# prompt on it follow to the bottom row, and come back with the 25th.
tmx resize-window -t e2e -x 80 -y 24
wait_until "the mode line on row 22" row_has 22 "*scratch*"
expect_row 23 "New size 24 by 80"
keys C-x C-f
wait_until "the prompt on the bottom row" row_has 23 "Find file:"
keys C-g
tmx resize-window -t e2e -x 80 -y 25
wait_until "the mode line on row 23" row_has 23 "*scratch*"
expect_row 24 "New size 25 by 80"
row_is 22 "" || fail "the old mode line stayed on row 22"

# Editing goes on while the terminal is too small; nothing is lost.
tmx resize-window -t e2e -x 50 -y 15
wait_until "the smaller terminal" eval '[[ "$(pane_format "#{window_height}")" == 15 ]]'
type_text "+"
expect_row 1 "second line+"
tmx resize-window -t e2e -x 80 -y 25
wait_until "the full screen again" row_has 23 "*scratch*"
expect_row 1 "second line+"
# A prompt open while the terminal shrinks is given up, as a key typed
# then would be: the screen is laid out again and says so.
keys C-x C-f
wait_until "the prompt" row_has 24 "Find file:"
tmx resize-window -t e2e -x 80 -y 20
wait_until "the echo line on the bottom row" row_is 19 "New size 20 by 80"
tmx resize-window -t e2e -x 80 -y 25
wait_until "the full screen again" row_is 24 "New size 25 by 80"

tmx resize-window -t e2e -x 100 -y 30
wait_until "the larger terminal" eval '[[ "$(pane_format "#{window_width}")" == 100 ]]'
# The redraw after a resize may take a moment; wait for it rather than
# sleeping a fixed time, which lost the race on a busy machine.
at_top_left() {
    row_has 23 "*scratch*" && [[ -z "$(screen | sed -n '26,30p' | tr -d '\n')" ]]
}
wait_until "the screen at the top left of the larger terminal" at_top_left
type_text "!"
expect_row 1 "second line+!"
echo "ok"
