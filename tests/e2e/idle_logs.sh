# The idle writer: a pause of about 6.4 seconds copies the changed buffer to
# its log, without disturbing a prompt; then kill -9 and the next start
# brings back the text typed before the pause.
source "$(dirname "$0")/lib.sh" "$1"

work="$E2E_DIR/idle"
mkdir -p "$work"
printf 'first\r\nsecond\r\n' >"$work/doc.txt"
E2E_TIMEOUT=20  # the idle interval and then some

start_shell
run_in_shell "cd '$work'"
start_editor doc.txt
wait_until "the file's mode line" row_has 23 "doc.txt"
type_text "before the pause "
wait_until "the typed text" row_is 0 "before the pause first"

# A prompt open during the pause: the log is written, the prompt stays.
keys C-x C-f
# The whole default first: the directory, ending in a backslash.
wait_until "the prompt" eval '[[ "$(row 24)" == "Find file: c:"*"\\" ]]'
prompt=$(row 24)
wait_until "the log" test -f "$work/doc.%%t"
[[ "$(cat "$work/doc.%%t")" == $'before the pause first\r\nsecond\r' ]] || fail "log: $(od -c "$work/doc.%%t")"
[[ "$(row 24)" == "$prompt" ]] || fail "the prompt was disturbed: $(row 24)"
[[ -f "$E2E_HOME/morvax.inc" ]] || fail "no list of logs"
keys C-g

# Between commands with the echo line free, the writer says what it wrote.
keys C-n C-a
type_text "pause two "
wait_until "the second log" eval '[[ "$(tr -d "\r" <"$work/doc.%%t")" == *"pause two"* ]]'
wait_until "the log's message" row_has 24 "Wrote "
row_has 24 'doc.%%t' || fail "the message names another file: $(row 24)"

# Typed after the last pause, then killed: that much may go, no more.
type_text "lost "
wait_until "the last text" row_is 1 "pause two lost second"
kill -KILL "$(editor_pid)"
wait_until "the editor to die" eval '! editor_pid >/dev/null'
[[ "$(cat "$work/doc.txt")" == $'first\r\nsecond\r' ]] || fail "the file itself changed"

start_shell
run_in_shell "cd '$work'"
start_editor
wait_until "the recovery list" screen_has "*Unsaved*"
wait_until "the version message" row_has 24 "$E2E_VERSION"
keys C-a C-f f
wait_until "the recovered text" screen_has "pause two second"
screen_has "before the pause first" || fail "the first pause's text is missing"
keys C-x C-s
wait_until "the save" row_has 24 "Wrote"
[[ "$(cat "$work/doc.txt")" == $'before the pause first\r\npause two second\r' ]] || fail "saved: $(od -c "$work/doc.txt")"
keys C-x C-c
wait_until "the editor to exit" editor_exited
[[ ! -f "$work/doc.%%t" && ! -f "$E2E_HOME/morvax.inc" ]] || fail "a log or the list outlived the save"
echo "ok"
