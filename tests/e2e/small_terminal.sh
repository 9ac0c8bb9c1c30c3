# A terminal smaller than 80 x 25 is refused with a message and status 1,
# and left as it was.
source "$(dirname "$0")/lib.sh" "$1"

for size in "79 25" "80 24" "60 20"; do
    read -r cols rows <<<"$size"
    start_shell "$cols" "$rows"
    start_editor "2>\"$E2E_DIR/stderr\""
    wait_until "the editor to give up at ${cols}x${rows}" editor_exited
    [[ "$(editor_exit_status)" == 1 ]] || fail "${cols}x${rows}: exit status $(editor_exit_status), wanted 1"
    message=$(cat "$E2E_DIR/stderr")
    wanted="morvax-dos needs a terminal of at least 80 columns and 25 rows"
    [[ "$message" == "$wanted" ]] || fail "${cols}x${rows}: message \"$message\", wanted \"$wanted\""
    expect_terminal_restored
done
echo "ok"
