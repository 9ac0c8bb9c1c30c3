# Random edits and scrolls typed into the real program, one step at a time:
# after each step its screen in tmux (every cell, its attribute and the
# cursor) must be what the in-memory terminal shows for the same keys. Under
# each terminal type the front end knows, and under one without insert and
# delete line, scrolling region or insert-character, where the output takes
# its slower ways; and in a larger terminal, where nothing may show outside
# the 25 x 80 screen. E2E_SEED picks other keys; E2E_STEPS how many.
source "$(dirname "$0")/lib.sh" "$1"

here=$(dirname "$0")
replay="$(dirname "$E2E_BIN")/screen_replay"
[[ -x "$replay" ]] || { echo "FAIL: $replay is not built" >&2; exit 1; }
seed=${E2E_SEED:-1}

# A terminal type that lacks what the fast output needs: it must still
# draw every screen right, by rewriting rows.
mkdir -p "$E2E_HOME/.terminfo"
cat >"$E2E_DIR/slow.src" <<'ENTRY'
morvax-slow|tmux without line or character insertion,
	csr@, il@, il1@, dl@, dl1@, ich@, ich1@, ind@, ri@, use=tmux-256color,
ENTRY
tic -x -o "$E2E_HOME/.terminfo" "$E2E_DIR/slow.src" 2>/dev/null || fail "tic cannot compile a terminal type"

for run in tmux-256color screen xterm-256color morvax-slow "tmux-256color 100 30"; do
    read -r term cols rows <<<"$run"
    E2E_TERM=$term
    work="$E2E_DIR/$term${cols:+-$cols}"
    mkdir -p "$work"
    python3 "$here/screen_compare.py" gen "$seed" "$work"
    (cd "$work" && HOME="$E2E_HOME" "$replay" start.txt steps >expected) || fail "screen_replay failed ($term)"
    start_shell "${cols:-80}" "${rows:-25}"
    run_in_shell "cd $(printf '%q' "$work")"
    start_editor start.txt
    python3 "$here/screen_compare.py" run "${E2E_SOCKETS[-1]}" "$work/expected" "$work/steps" ||
        fail "the screen differs from the in-memory terminal ($term, seed $seed)"
    quit_without_saving "$term"
done
echo "ok"
