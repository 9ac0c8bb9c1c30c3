# notes.txt and notes.tex would share one log name: both typed into, then a
# hang-up. The next start lists both; each gets back its own text, one from
# the list and one by revert-to-incremental, and saving both leaves no log.
source "$(dirname "$0")/lib.sh" "$1"

work="$E2E_DIR/shared"
mkdir -p "$work"
printf 'plain\r\n' >"$work/notes.txt"
printf 'tex\r\n' >"$work/notes.tex"

start_shell
run_in_shell "cd '$work'"
start_editor notes.txt notes.tex
wait_until "notes.tex shown" row_has 23 "notes.tex"
type_text "TEX-typed "
wait_until "the typed text" row_is 0 "TEX-typed tex"
keys C-x b
type_text "notes.txt"
keys Enter
wait_until "notes.txt shown" row_has 23 "notes.txt"
type_text "TXT-typed "
wait_until "the typed text" row_is 0 "TXT-typed plain"
kill -HUP "$(editor_pid)"
wait_until "the editor to end" eval '! editor_pid >/dev/null'
[[ "$(cat "$work/notes.txt")" == $'plain\r' ]] || fail "notes.txt itself changed"
[[ "$(cat "$work/notes.tex")" == $'tex\r' ]] || fail "notes.tex itself changed"
logs=$(cd "$work" && cat notes.%%t notes.t*.%% 2>/dev/null | tr -d '\r')
[[ "$logs" == *"TEX-typed tex"* && "$logs" == *"TXT-typed plain"* ]] || fail "a log is missing: $(ls -a "$work")"

start_shell
run_in_shell "cd '$work'"
start_editor
wait_until "the recovery list" screen_has "*Unsaved*"
screen_has "notes.txt" || fail "the list does not name notes.txt"
screen_has "notes.tex" || fail "the list does not name notes.tex"
wait_until "the version message" row_has 24 "$E2E_VERSION"
keys C-a C-f
keys f
wait_until "a recovered text" eval 'screen_has "TEX-typed tex" || screen_has "TXT-typed plain"'
if screen_has "TEX-typed tex"; then other=notes.txt other_text="TXT-typed plain"; else other=notes.tex other_text="TEX-typed tex"; fi
keys C-x C-s
wait_until "the first save" row_has 24 "Wrote"
keys Escape x
type_text "revert-to-incremental"
keys Enter
wait_until "the revert prompt with its default" row_has 24 "Revert to incremental of: c:"
keys C-u
type_text "$other"
wait_until "the typed name" row_is 24 "Revert to incremental of: $other"
keys Enter
wait_until "the other file's text" eval 'screen_has "$other_text" || row_has 24 "Can not"'
row_has 24 "Can not" && fail "no log found for $other"
keys C-x C-s
wait_until "the second save" eval '[[ "$(tr -d "\r" <"$work/$other")" == *typed* ]]'
[[ "$(cat "$work/notes.txt")" == $'TXT-typed plain\r' ]] || fail "notes.txt: $(od -c "$work/notes.txt")"
[[ "$(cat "$work/notes.tex")" == $'TEX-typed tex\r' ]] || fail "notes.tex: $(od -c "$work/notes.tex")"
keys C-x C-c
wait_until "the editor to exit" editor_exited
[[ ! -f "$E2E_HOME/morvax.inc" ]] || fail "the recovery list outlived both saves"
left=$(cd "$work" && ls -a | grep -F '%%' || true)
[[ -z "$left" ]] || fail "logs left: $left"
echo "ok"
