# The editor only waits while the shell of C-z runs: what was typed since
# the last pause is in the log before the shell starts, so a kill -9 in the
# shell loses none of it, and the next start offers the file.
source "$(dirname "$0")/lib.sh" "$1"

work="$E2E_DIR/shell-logs"
mkdir -p "$work"
printf 'text\r\n' >"$work/doc.txt"

start_shell
run_in_shell "export COMSPEC=/bin/sh; cd '$work'"
start_editor doc.txt
wait_until "the file's mode line" row_has 23 "doc.txt"
type_text "typed before the shell "
wait_until "the typed text" row_is 0 "typed before the shell text"
[[ ! -e "$work/doc.%%t" ]] || fail "a log before any pause"
keys C-z
wait_until "the interpreter" eval '[[ "$(pane_format "#{alternate_on}")" == 0 ]]'
pid=$(editor_pid)
kill -KILL "$pid"
wait_until "the editor to die" eval '! kill -0 '"$pid"' 2>/dev/null'
[[ "$(tr -d '\r' <"$work/doc.%%t" 2>/dev/null)" == "typed before the shell text" ]] ||
    fail "the log holds: $(od -c "$work/doc.%%t" 2>&1)"

start_shell
run_in_shell "cd '$work'"
start_editor
wait_until "the recovery list" screen_has "*Unsaved*"
screen_has "doc.txt" || fail "the list does not name doc.txt"
wait_until "the version message" row_has 24 "$E2E_VERSION"
keys C-a C-f
keys f
wait_until "the text typed before the shell" screen_has "typed before the shell text"
quit_without_saving
echo "ok"
