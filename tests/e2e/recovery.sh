# A file edited and saved for real; then a hang-up (the terminal closed) with
# unsaved changes: the next start lists the file under *Unsaved* (again
# after a start that only looked at it), and its recovery log brings the
# text back.
source "$(dirname "$0")/lib.sh" "$1"

work="$E2E_DIR/work dir"  # a blank in the path, as on many hosts
mkdir -p "$work"
printf 'alpha\r\nbeta\r\n' >"$work/notes.txt"

start_shell
run_in_shell "cd '$work'"
start_editor notes.txt
wait_until "the file's mode line" row_has 23 "notes.txt"
row_is 0 "alpha" || fail "first line not shown"

# Edit and save: the one backup of the visit is made, the file is CR LF.
type_text "saved "
keys C-x C-s
wait_until "the save message" row_has 24 "Wrote"
[[ -f "$work/notes.bak" ]] || fail "no backup made"
[[ "$(cat "$work/notes.txt")" == $'saved alpha\r\nbeta\r' ]] || fail "saved text is wrong: $(od -c "$work/notes.txt")"

# Unsaved change, then the terminal goes away.
keys C-n C-a
type_text "lost? "
wait_until "the typed text" row_is 1 "lost? beta"
kill -HUP "$(editor_pid)"
wait_until "the editor to end" eval '! editor_pid >/dev/null'
[[ -f "$E2E_HOME/morvax.inc" ]] || fail "no recovery list written"
[[ "$(cat "$work/notes.txt")" == $'saved alpha\r\nbeta\r' ]] || fail "the file itself changed"

# A start that only looks at the list and leaves deletes nothing of it.
start_shell
start_editor
wait_until "the recovery list" screen_has "*Unsaved*"
wait_until "the version message" row_has 24 "$E2E_VERSION"
keys C-x C-c
wait_until "the editor to exit" editor_exited
[[ -f "$E2E_HOME/morvax.inc" ]] || fail "a look at the list deleted it"
[[ -f "$work/notes.%%t" ]] || fail "a look at the list deleted the log"

# The next start shows the list again; f on its line recovers the text.
start_shell
start_editor
wait_until "the recovery list" screen_has "*Unsaved*"
screen_has "notes.txt" || fail "the list does not name the file"
wait_until "the version message" row_has 24 "$E2E_VERSION"
keys C-a C-f
keys f
wait_until "the recovered text" screen_has "lost? beta"
keys C-x C-s
wait_until "the save message" row_has 24 "Wrote"
[[ "$(cat "$work/notes.txt")" == $'saved alpha\r\nlost? beta\r' ]] || fail "recovered text not saved"
[[ ! -f "$E2E_HOME/morvax.inc" ]] || fail "the recovery list outlived the save"
keys C-x C-c
wait_until "the editor to exit" editor_exited
echo "ok"
