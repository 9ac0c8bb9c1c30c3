# Shrinking the terminal clips the screen; growing it back shows the whole
# screen again without a key being typed. A larger terminal shows the screen
# at the top left.
source "$(dirname "$0")/lib.sh" "$1"

start_editor_and_wait
type_text "first line"
keys Enter
type_text "second line"
expect_row 1 "second line"
before=$(screen)

tmx resize-window -t e2e -x 50 -y 15
wait_until "the clipped screen" eval '[[ "$(row 0)" == "first line" && "$(pane_format "#{window_height}")" == 15 ]]'
tmx resize-window -t e2e -x 80 -y 25
wait_until "the screen drawn again" eval '[[ "$(screen)" == "$before" ]]'

# Editing goes on while the terminal is too small; nothing is lost.
tmx resize-window -t e2e -x 50 -y 15
wait_until "the smaller terminal" eval '[[ "$(pane_format "#{window_height}")" == 15 ]]'
type_text "+"
expect_row 1 "second line+"
tmx resize-window -t e2e -x 80 -y 25
wait_until "the full screen again" row_has 23 "*scratch*"
expect_row 1 "second line+"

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
