# Typing in front of text shifts the rest of the row on the terminal, which
# must then show exactly what the editor holds: in the window typed into, in
# a second window on the same line (where the cursor is not), with a long
# line's "$" at the edge, with nothing spilling past column 80 of a wider
# terminal, and in front of a tab, where only part of the row moves.
source "$(dirname "$0")/lib.sh" "$1"

file="$E2E_DIR/digits.txt"
long=""
for i in 0 1 2 3 4 5 6 7 8 9; do long+="0123456789"; done
printf '%s\nalpha beta gamma\nabcdefghijklmnop\tZ tail\n' "$long" >"$file"
inserted="${long:0:10}XYZ${long:10}"
want_long="${inserted:0:79}\$"

all_rows_within_80() { [[ -z "$(screen | cut -c81- | tr -d ' \n')" ]]; }
rows_showing() { screen | grep -cxF -- "$1"; }

for term in tmux-256color screen xterm-256color; do
    E2E_TERM=$term
    start_shell 100 30
    start_editor "$file"
    wait_until "the file's mode line ($term)" row_has 23 "digits.txt"
    keys C-x 2
    wait_until "two windows ($term)" eval '[[ $(screen | grep -c "digits.txt") == 2 ]]'

    for _ in 1 2 3 4 5 6 7 8 9 10; do keys C-f; done
    for c in X Y Z; do type_text "$c"; done
    wait_until "both windows to show the typed line ($term)" eval '[[ $(rows_showing "$want_long") == 2 ]]'

    keys C-n C-a
    type_text "<<"
    wait_until "the short line typed into ($term)" eval '[[ $(rows_showing "<<alpha beta gamma") == 2 ]]'
    all_rows_within_80 || fail "text past column 80 ($term)"

    # Several keys at once reach one update together.
    keys C-p C-a
    type_text "abcdefgh"
    want="abcdefgh${inserted:0:71}\$"
    wait_until "a burst of keys ($term)" eval '[[ $(rows_showing "$want") == 2 ]]'
    all_rows_within_80 || fail "text past column 80 after a burst ($term)"

    # A tab keeps what follows it in place: the row is the old one pushed
    # right only up to the tab, and must not show the rest pushed too.
    keys C-n C-n C-a
    type_text "XY"
    wait_until "the row with a tab ($term)" eval '[[ $(rows_showing "XYabcdefghijklmnop      Z tail") == 2 ]]'

    # Leave without saving, so that no recovery log is left for the next run.
    quit_without_saving "$term"
done
echo "ok"
