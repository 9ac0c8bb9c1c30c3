# Two editors on one home directory, each in a shell of its own, share the
# list of incremental logs: neither writes over nor deletes the other's
# log, and whatever a killed one logged is offered at the next start.
source "$(dirname "$0")/lib.sh" "$1"

work="$E2E_DIR/two"
E2E_TIMEOUT=25  # the idle interval and then some

log_has() { [[ -f "$1" ]] && tr -d '\r' <"$1" | grep -qF -- "$2"; }

# Editor "e2e" and editor "second" in $work, visiting $1 and $2.
start_two_editors() {
    rm -rf "$work" "$E2E_HOME"/*
    mkdir -p "$work"
    printf 'text\r\n' >"$work/a.txt"
    printf 'text\r\n' >"$work/b.txt"
    printf 'text\r\n' >"$work/notes.txt"
    start_shell
    run_in_shell "cd '$work'"
    start_editor "$1"
    wait_until "the first editor" row_has 23 "$1"
    start_second_shell second
    E2E_PANE=second
    run_in_shell "cd '$work'"
    start_editor "$2"
    wait_until "the second editor" row_has 23 "$2"
    E2E_PANE=e2e
}

# Types in editor $1 and waits for its log $2 to hold the text.
type_and_pause() {
    E2E_PANE=$1
    type_text "$3"
    wait_until "the log $2 of $1" log_has "$work/$2" "$3"
    E2E_PANE=e2e
}

kill_editor() {
    E2E_PANE=$1
    local pid
    pid=$(editor_pid)
    kill -KILL "$pid"
    wait_until "$1 to die" eval '! kill -0 '"$pid"' 2>/dev/null'
    E2E_PANE=e2e
}

# A fresh start in $work; the recovery list it shows.
recovery_list() {
    start_shell
    run_in_shell "cd '$work'"
    start_editor
    wait_until "the recovery list" screen_has "*Unsaved*"
    wait_until "the version message" row_has 24 "$E2E_VERSION"
}

# One file in both: the second's log is named apart, its normal exit leaves
# the first's log, and the first's text comes back after it is killed.
start_two_editors notes.txt notes.txt
type_and_pause e2e notes.%%t "FIRST "
type_and_pause second notes.txt.%% "SECOND "
log_has "$work/notes.%%t" "FIRST text" || fail "the first editor's log was written over: $(cat "$work/notes.%%t")"
E2E_PANE=second
quit_without_saving "the second editor"
E2E_PANE=e2e
log_has "$work/notes.%%t" "FIRST text" || fail "the second editor's exit took the first's log"
[[ ! -e "$work/notes.txt.%%" ]] || fail "the second editor's own log outlived its exit"
kill_editor e2e
recovery_list
screen_has "notes.txt" || fail "the list does not name notes.txt"
keys C-a C-f
keys f
wait_until "the first editor's text" screen_has "FIRST text"
quit_without_saving "the recovering editor"

# Two files, both editors killed after their pauses: both are offered.
start_two_editors a.txt b.txt
type_and_pause e2e a.%%t "AAA "
type_and_pause second b.%%t "BBB "
kill_editor e2e
kill_editor second
recovery_list
screen_has "a.txt" || fail "the list does not name a.txt"
screen_has "b.txt" || fail "the list does not name b.txt"
quit_editor

# One exits normally, the other is killed: the killed one's file is offered.
start_two_editors a.txt b.txt
type_and_pause e2e a.%%t "AAA "
type_and_pause second b.%%t "BBB "
quit_without_saving "the first editor"
[[ ! -e "$work/a.%%t" ]] || fail "the first editor's log outlived its exit"
kill_editor second
recovery_list
screen_has "b.txt" || fail "the list does not name b.txt"
screen_has "a.txt" && fail "the list names a.txt, which was dealt with"
quit_editor
echo "ok"
