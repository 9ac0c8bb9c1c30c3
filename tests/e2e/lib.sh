# Shared helpers for the end-to-end tests: each test runs the real
# morvax-dos in a shell inside a private tmux server, types keys with
# send-keys and reads the screen with capture-pane.
# Usage in a test: source "$(dirname "$0")/lib.sh" "$1"

E2E_BIN=${1:?usage: $0 path/to/morvax-dos}
E2E_TERM=${E2E_TERM:-tmux-256color}
E2E_SOCKETS=()  # one tmux server per start_shell: a killed server's socket is never reused
E2E_DIR=$(mktemp -d)
E2E_HOME="$E2E_DIR/home"
mkdir -p "$E2E_HOME"
E2E_VERSION="morvax 1.2a: based on Ostra7, Jun 16 1993"
E2E_TIMEOUT=${E2E_TIMEOUT:-10}
# The session the helpers below talk to: start_shell makes "e2e", and
# start_second_shell others beside it.
E2E_PANE=e2e

if [[ ! -x "$E2E_BIN" ]]; then
    echo "FAIL: $E2E_BIN is not an executable" >&2
    exit 1
fi
if ! command -v tmux >/dev/null; then
    echo "FAIL: tmux is needed for the end-to-end tests" >&2
    exit 1
fi

tmx() {
    ((${#E2E_SOCKETS[@]} > 0)) || return 1
    tmux -L "${E2E_SOCKETS[-1]}" -f /dev/null "$@"
}

e2e_cleanup() {
    local socket
    for socket in "${E2E_SOCKETS[@]}"; do
        tmux -L "$socket" kill-server >/dev/null 2>&1
    done
    rm -rf "$E2E_DIR"
}
trap e2e_cleanup EXIT

# The visible screen, one line per row, trailing blanks removed.
screen() { tmx capture-pane -p -t "$E2E_PANE" | sed -e 's/[[:space:]]*$//'; }
# Row n (0-based) of the screen.
row() { screen | sed -n "$(($1 + 1))p"; }
# The row with its attributes as escape sequences.
row_with_attributes() { tmx capture-pane -p -e -t "$E2E_PANE" | sed -n "$(($1 + 1))p"; }
pane_format() { tmx display-message -p -t "$E2E_PANE" "$1"; }

fail() {
    echo "FAIL: $*" >&2
    echo "--- screen ---" >&2
    screen | cat -n >&2
    echo "--------------" >&2
    exit 1
}

# Polls until the command succeeds; fails with the description after
# E2E_TIMEOUT seconds.
wait_until() {
    local description=$1
    shift
    local deadline=$((SECONDS + E2E_TIMEOUT))
    until "$@"; do
        if ((SECONDS >= deadline)); then
            fail "timed out waiting for: $description"
        fi
        sleep 0.05
    done
}

row_is() { [[ "$(row "$1")" == "$2" ]]; }
row_has() { [[ "$(row "$1")" == *"$2"* ]]; }
screen_has() { screen | grep -qF -- "$1"; }

expect_row() {
    local n=$1 wanted=$2
    wait_until "row $n to be \"$wanted\"" row_is "$n" "$wanted"
}

# Starts a plain shell at the given size (default 80 x 25), in a new tmux
# server; the previous one, if any, is shut down.
start_shell() {
    local cols=${1:-80} rows=${2:-25}
    if ((${#E2E_SOCKETS[@]} > 0)); then
        tmx kill-server >/dev/null 2>&1
    fi
    E2E_SOCKETS+=("morvax-e2e-$$-${#E2E_SOCKETS[@]}")
    E2E_PANE=e2e
    tmx new-session -d -s e2e -x "$cols" -y "$rows" \
        "env -i PATH=\"$PATH\" HOME=\"$E2E_HOME\" TERM=\"$E2E_TERM\" LANG=C.UTF-8 PS1='$ ' bash --norc --noprofile -i"
    wait_until "the shell prompt" screen_has '$'
}

# A second shell beside the first, in the same tmux server, as session $1;
# the helpers talk to it once E2E_PANE is set to $1.
start_second_shell() {
    tmx new-session -d -s "$1" -x 80 -y 25 \
        "env -i PATH=\"$PATH\" HOME=\"$E2E_HOME\" TERM=\"$E2E_TERM\" LANG=C.UTF-8 PS1='$ ' bash --norc --noprofile -i"
    local was=$E2E_PANE
    E2E_PANE=$1
    wait_until "the second shell's prompt" screen_has '$'
    E2E_PANE=$was
}

# Types a command line into the shell and presses Enter.
run_in_shell() {
    tmx send-keys -t "$E2E_PANE" -l -- "$1"
    tmx send-keys -t "$E2E_PANE" Enter
}

# Starts the editor from the shell; its exit status shows as EXIT=n. A
# non-interactive bash runs it, so that a death by SIGINT is reported like
# any other instead of cancelling the command line.
start_editor() {
    local quoted
    quoted=$(printf '%q' "$E2E_BIN")
    run_in_shell "clear; bash -c '$quoted $*; echo EXIT=\$?'"
}

# The process id of the editor running in the pane.
editor_pid() {
    local session
    session=$(ps -o sid= -p "$(pane_format '#{pane_pid}')" | tr -d ' ')
    pgrep -s "$session" -x morvax-dos
}

start_editor_and_wait() {
    start_shell
    start_editor "$@"
    wait_until "the start-up mode line" row_has 23 "*scratch*"
    wait_until "the version message" row_has 24 "$E2E_VERSION"
}

keys() { tmx send-keys -t "$E2E_PANE" "$@"; }
type_text() { tmx send-keys -t "$E2E_PANE" -l -- "$1"; }  # -- so that text may start with -

editor_exit_status() { screen | sed -n 's/^EXIT=\([0-9]*\)$/\1/p' | tail -1; }
editor_exited() { [[ -n "$(editor_exit_status)" ]]; }

# C-x C-c, answering "yes" when the editor asks first; the exit status is 0.
quit_editor() {
    keys C-x C-c
    wait_until "the editor to exit" eval 'editor_exited || row_has 24 "really exit"'
    if ! editor_exited; then
        type_text "yes"
        keys Enter
        wait_until "the editor to exit" editor_exited
    fi
    [[ "$(editor_exit_status)" == 0 ]] || fail "exit status $(editor_exit_status), wanted 0"
}

# C-x C-c, saving nothing: each question is answered once it shows, "n"
# to each "Save file" and "yes" to "really exit"; with no changed file the
# editor asks nothing, and answers typed ahead would reach the shell or the
# next question. $1 names the case in a failure.
quit_without_saving() {
    local what="the editor to exit${1:+ ($1)}" asked answered=""
    local deadline=$((SECONDS + E2E_TIMEOUT))
    keys C-x C-c
    until editor_exited; do
        ((SECONDS < deadline)) || fail "timed out waiting for: $what"
        asked=$(row 24)
        asked=${asked%%\?*}
        if [[ "$asked" != "$answered" ]]; then
            if [[ "$asked" == "Save file "* ]]; then
                type_text "n"
                answered=$asked
            elif [[ "$asked" == *"really exit"* ]]; then
                type_text "yes"
                keys Enter
                answered=$asked
            fi
        fi
        sleep 0.05
    done
}

# After the editor has gone: the shell's terminal is back in cooked mode,
# out of the alternate screen.
expect_terminal_restored() {
    [[ "$(pane_format '#{alternate_on}')" == 0 ]] || fail "the alternate screen is still on"
    run_in_shell "stty -a | tr ' ;' '\n\n' | grep -x -e icanon -e echo -e isig -e icrnl | sort | tr '\n' ' '; echo MO\"\"DES"
    wait_until "the stty report" screen_has "MODES"
    screen_has "echo icanon icrnl isig MODES" || fail "terminal modes not restored"
}

# Run directly, this file checks what every test relies on.
if [[ "${BASH_SOURCE[0]}" == "$0" ]]; then
    start_shell
    run_in_shell 'echo REA""DY'
    wait_until "the shell to run a command" screen_has READY
    echo "e2e helpers ok"
fi
