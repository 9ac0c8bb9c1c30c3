# Query replace ended by ESC on a real terminal: an ESC typed by itself
# ends it at once with the count, and nothing runs after it; ESC with x
# behind it in one go (as a terminal sends Alt+x) ends it and opens M-x.
source "$(dirname "$0")/lib.sh" "$1"

expect_echo() { wait_until "the echo line \"$1\"" row_is 24 "$1"; }

start_editor_and_wait
type_text "foo foo foo"
expect_row 0 "foo foo foo"
keys C-a
keys Escape %
expect_echo "Query replace:"
type_text "foo"
keys Enter
type_text "bar"
keys Enter
expect_echo "Query replacing foo with bar:"
keys Space
expect_row 0 "bar foo foo"
# No key follows the ESC: the command ends without waiting for one.
keys Escape
expect_echo "(1 replacement done)"
type_text "z"
expect_row 0 "bar fooz foo"

keys C-a
keys Escape %
expect_echo "Query replace: (default foo)"
keys Enter
type_text "bar"
keys Enter
expect_echo "Query replacing foo with bar:"
keys Escape x
expect_echo "M-x"
type_text "what-line"
keys Enter
wait_until "the line report" row_has 24 "Line 1 "
row_is 0 "bar fooz foo" || fail "ESC x replaced something"
quit_editor
echo "ok"
