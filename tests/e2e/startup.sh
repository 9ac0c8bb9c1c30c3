# The start-up screen: empty scratch window, its mode line in reverse video
# on row 23, the version on the echo line, the cursor at the top left.
source "$(dirname "$0")/lib.sh" "$1"

start_editor_and_wait

row_has 23 "morvax" || fail "row 23 is not the mode line"
[[ "$(row_with_attributes 23)" == *$'\e[7m'* ]] || fail "the mode line is not in reverse video"
row_is 24 "$E2E_VERSION" || fail "echo line: wanted \"$E2E_VERSION\", got \"$(row 24)\""
for n in $(seq 0 22); do
    row_is "$n" "" || fail "row $n should be empty, got \"$(row "$n")\""
done
[[ "$(pane_format '#{cursor_x},#{cursor_y}')" == "0,0" ]] || fail "cursor not at the top left"
echo "ok"
