# shell-command (C-z): the terminal goes to the interpreter named by
# COMSPEC and comes back redrawn; without COMSPEC nothing starts.
source "$(dirname "$0")/lib.sh" "$1"

leave_for_the_shell() {
    local comspec=$1 out=$2
    start_shell
    run_in_shell "export COMSPEC='$comspec'"
    start_editor
    wait_until "the start-up mode line" row_has 23 "*scratch*"
    type_text "text kept"
    expect_row 0 "text kept"
    keys C-z
    wait_until "the interpreter's prompt" eval '[[ "$(pane_format "#{alternate_on}")" == 0 ]]'
    # The interpreter gets the terminal in its ordinary modes.
    type_text "stty -a | tr ' ;' '\n\n' | grep -x -e icanon -e echo -e isig -e icrnl | sort | tr '\n' ' '; echo MO\"\"DES"
    keys Enter
    wait_until "the interpreter's terminal modes" screen_has "echo icanon icrnl isig MODES"
    # An interrupt typed in the interpreter is not for the editor.
    type_text "sleep 37"
    keys Enter
    wait_until "the interpreter's command to run" eval 'pgrep -f -x "sleep 37" >/dev/null'
    keys C-c
    wait_until "the interrupt to end the command" eval '! pgrep -f -x "sleep 37" >/dev/null'
    type_text "echo made by the shell > $out; echo WRIT""TEN"
    keys Enter
    wait_until "the command to write its file" test -s "$out"
    type_text "exit"
    keys Enter
    expect_row 0 "text kept"
    wait_until "the mode line" row_has 23 "*scratch*"
    expect_row 24 ""
    [[ "$(cat "$out")" == "made by the shell" ]] || fail "the file holds: $(cat "$out")"
    # Still the editor, taking keys.
    type_text "!"
    expect_row 0 "text kept!"
    editor_exited && fail "the editor ended"
    quit_editor
    expect_terminal_restored
}

leave_for_the_shell /bin/sh "$E2E_DIR/host-form"
# The editor's own form of the same path.
leave_for_the_shell 'c:\bin\sh' "$E2E_DIR/editor-form"

# COMSPEC unset: the command fails ("Failed to create process", then this
# build's beep, which writes over it), the screen stays as it was.
start_shell
run_in_shell "unset COMSPEC"
start_editor
wait_until "the start-up mode line" row_has 23 "*scratch*"
type_text "still here"
keys C-z
expect_row 24 "BEEP BEEP!"
expect_row 0 "still here"
row_has 23 "*scratch*" || fail "the mode line is gone"
editor_exited && fail "the editor ended"
echo "ok"
