# Names the editor must never turn into another file: a log name planted as
# a dangling link, a name typed or listed beyond ASCII, case twins, a
# current directory too long for the editor's names, and a name too long
# on the command line.
source "$(dirname "$0")/lib.sh" "$1"

work="$E2E_DIR/odd"
mkdir -p "$work/elsewhere"
E2E_TIMEOUT=20  # the idle interval and then some

# The idle writer replaces a link planted at the log's name, and never
# creates the file it points to.
printf 'text\r\n' >"$work/f.txt"
ln -s "$work/elsewhere/x" "$work/f.%%t"
start_shell
run_in_shell "cd '$work'"
start_editor f.txt
wait_until "the file's mode line" row_has 23 "f.txt"
type_text "typed "
wait_until "the log" test -f "$work/f.%%t" -a ! -L "$work/f.%%t"
[[ ! -e "$work/elsewhere/x" ]] || fail "the log went through the link"
[[ "$(cat "$work/f.%%t")" == $'typed text\r' ]] || fail "log: $(od -c "$work/f.%%t")"
quit_without_saving "the log test"

# A name typed beyond ASCII reaches the file the user sees; a name the code
# page lacks is listed with escapes and visited from the listing.
printf 'accent\r\n' >"$work/café.txt"
printf 'wide\r\n' >"$work/日.txt"
printf 'capital\r\n' >"$work/Notes.txt"
printf 'small\r\n' >"$work/notes.txt"
start_shell
run_in_shell "cd '$work'"
start_editor
wait_until "the version message" row_has 24 "$E2E_VERSION"
keys C-x C-f
wait_until "the prompt" row_has 24 "Find file:"
type_text "café.txt"
keys Enter
wait_until "the accented file" row_is 0 "accent"
row_has 23 "café.txt" || fail "mode line: $(row 23)"
keys C-x C-f
type_text "Notes.txt"
keys Enter
wait_until "the capital twin" row_is 0 "capital"
keys C-x C-f
type_text "notes.txt"
keys Enter
wait_until "the small twin" row_is 0 "small"
keys Escape x
type_text "dired"
keys Enter
wait_until "the dired prompt" row_has 24 "Dired:"
keys Enter
wait_until "the listing" screen_has "|e6|97|a5.txt"
screen_has "|4eotes.txt" || fail "the capital twin is not listed apart"
# Five cells fill the line, so the wide name ends it.
keys C-e C-b e
wait_until "the wide name's file in another window" eval 'screen | grep -qx wide'
quit_editor
[[ ! -e "$work/caf"$'\x82'".txt" ]] || fail "a byte-for-byte twin was made"

# Too long a current directory: nothing goes to the home directory.
deep="$work"
while ((${#deep} < 300)); do deep="$deep/directory_with_a_long_name"; done
mkdir -p "$deep"
start_shell
run_in_shell "cd '$deep'"
start_editor f.txt
wait_until "the refusal" row_has 24 "Current directory too long for the editor: give full names"
keys C-x C-f
type_text "g.txt"
keys Enter
# Refused (the main loop beeps after the message): no buffer for it.
sleep 0.5
row_has 23 "*scratch*" || fail "a relative name was visited: $(row 23)"
keys C-x C-f
type_text "$work/f.txt"
keys Enter
wait_until "a full name still works" row_is 0 "text"
quit_editor
[[ ! -e "$E2E_HOME/f.txt" && ! -e "$E2E_HOME/g.txt" ]] || fail "a name went to the home directory"

# A name over the editor's limit on the command line is said.
long="$work/$(printf 'n%.0s' {1..250}).txt"
start_shell
start_editor "$long"
wait_until "the long-name message" row_has 24 "File name too long: $work/nnnn"
row_has 23 "*scratch*" || fail "mode line: $(row 23)"
quit_editor
echo "ok"
