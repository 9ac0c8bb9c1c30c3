# Leaving the editor gives the terminal back: C-x C-c, SIGTERM and a crash.
source "$(dirname "$0")/lib.sh" "$1"


# C-x C-c, confirming the exit if the editor asks.
start_editor_and_wait
type_text "some text"
expect_row 0 "some text"
quit_editor
expect_terminal_restored

# Signals from outside end the editor and still restore the terminal.
for signal in TERM SEGV ABRT INT; do
    start_editor_and_wait
    pid=$(editor_pid) || fail "no editor process to signal"
    kill -"$signal" "$pid"
    wait_until "the editor to die of SIG$signal" editor_exited
    wanted=$((128 + $(kill -l "$signal")))
    [[ "$(editor_exit_status)" == "$wanted" ]] || fail "SIG$signal: exit status $(editor_exit_status), wanted $wanted"
    expect_terminal_restored
done
# The terminal going away (the pane closed) ends the editor too.
start_editor_and_wait
pid=$(editor_pid) || fail "no editor process"
tmx kill-pane -t e2e
wait_until "the editor to go with its terminal" eval '! kill -0 "$pid" 2>/dev/null'
echo "ok"
