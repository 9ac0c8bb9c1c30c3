# Typing, cursor keys, Backspace and a window split, under each terminal
# type the front end is expected to know.
source "$(dirname "$0")/lib.sh" "$1"

for term in tmux-256color screen xterm-256color; do
    E2E_TERM=$term
    start_editor_and_wait

    type_text "hello world"
    expect_row 0 "hello world"
    keys Left Left Left
    type_text "X"
    expect_row 0 "hello woXrld"
    keys BSpace
    expect_row 0 "hello world"
    keys Home
    type_text ">"
    expect_row 0 ">hello world"
    keys End
    type_text "<"
    expect_row 0 ">hello world<"

    # C-x 2: two windows, each with its mode line, both showing the text.
    keys C-x 2
    wait_until "two mode lines ($term)" eval '[[ $(screen | grep -c "\*scratch\*") == 2 ]]'
    row_is 0 ">hello world<" || fail "upper window lost the text ($term)"
    screen | sed -n '2,23p' | grep -qxF ">hello world<" || fail "lower window does not show the text ($term)"
done
echo "ok"
