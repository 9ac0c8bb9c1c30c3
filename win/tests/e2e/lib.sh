# Helpers for end-to-end tests of morvax.exe under Wine, driven with xdotool.
# The program writes its grid to $GRID after every change (MORVAX_GRID_FILE);
# tests wait for the text they expect there instead of sleeping.
set -u
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$E2E_DIR/../wine_session.sh"
command -v xdotool >/dev/null || wine_session_fail "xdotool is not installed (see the README)"

MORVAX_EXE=$(readlink -f "$1")
WORK=$(mktemp -d /tmp/morvax-e2e-XXXXXX)
GRID="$WORK/grid.txt"
ARTEFACTS=${MORVAX_ARTEFACTS:-$(dirname "$MORVAX_EXE")/artefacts}
mkdir -p "$ARTEFACTS"
failures=0

e2e_end() {
    [ -n "${MORVAX_PID:-}" ] && kill "$MORVAX_PID" 2>/dev/null
    wine_session_end
    rm -rf "$WORK"
}
trap e2e_end EXIT

# The Windows name of a Linux path (Wine shows the Linux root as Z:).
winpath() { printf 'Z:%s' "$(printf '%s' "$1" | tr / '\\')"; }

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Text row r of the grid (0 at the top), trailing blanks removed.
row() { sed -n "/^text /{s/^text //;p}" "$GRID" 2>/dev/null | sed -n "$(($1 + 1))p" | sed 's/ *$//'; }
echo_row() { local n; n=$(grep -c '^text ' "$GRID"); row $((n - 1)); }
caret() { sed -n 's/^rows [0-9]* cols [0-9]* caret \([0-9]*\) \([0-9]*\).*/\1 \2/p' "$GRID"; }
grid_size() { sed -n 's/^rows \([0-9]*\) cols \([0-9]*\).*/\1 \2/p' "$GRID"; }

# Waits until the grid shows the text (a grep pattern) somewhere.
wait_for() {
    local pattern=$1 what=${2:-$1}
    for _ in $(seq 200); do
        grep -q -- "$pattern" "$GRID" 2>/dev/null && return 0
        sleep 0.05
    done
    fail "waited for $what; the grid shows:"
    grep '^text ' "$GRID" | sed 's/ *$//' | grep -v '^text$' >&2
    return 1
}

# Checks for wait_until, which runs them again at each try: an argument
# such as test "$(caret)" = ... would be worked out once, before the wait.
row_is() { [ "$(row "$1")" = "$2" ]; }
echo_is() { [ "$(echo_row)" = "$1" ]; }
caret_is() { [ "$(caret)" = "$1" ]; }

# Waits until a check command succeeds.
wait_until() {
    local what=$1
    shift
    for _ in $(seq 200); do
        "$@" && return 0
        sleep 0.05
    done
    fail "waited for $what"
    return 1
}

# The settings file in the prefix's Windows directory, where earlier versions
# kept it: still read for the keys the user's file lacks.
MORVAX_INI="$WINEPREFIX/drive_c/windows/morvax.ini"

# The user's settings file (%APPDATA%\morvax\morvax.ini of the prefix), which
# the program reads first and writes.
user_settings_file() {
    local appdata
    appdata=$(wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')
    [ -n "$appdata" ] || wine_session_fail "Wine gives no APPDATA"
    printf '%s/morvax/morvax.ini' "$(winepath -u "$appdata" 2>/dev/null)"
}

start_morvax() {
    : >"$GRID"
    # A first run opens the about box, which would take the keys: unless a
    # test asks for a first run (MORVAX_FIRST_RUN=1), the settings file says
    # there was one.
    if [ -z "${MORVAX_FIRST_RUN:-}" ] && [ ! -e "$MORVAX_INI" ]; then
        printf '[morvax]\r\nnewuser=0\r\n' >"$MORVAX_INI"
    fi
    MORVAX_GRID_FILE=$(winpath "$GRID") wine "$MORVAX_EXE" "$@" >"$WORK/wine.log" 2>&1 &
    MORVAX_PID=$!
    # A window placed off the screen is never visible: give up after a while.
    WINDOW=$(timeout 30 xdotool search --sync --onlyvisible --name '^morvax' | head -1)
    [ -n "$WINDOW" ] || wine_session_fail "no window"
    wait_for "^title morvax" "the first paint"
    # Keys sent the moment the window maps can be lost: focus first.
    xdotool windowfocus --sync "$WINDOW"
}

keys() { xdotool key --delay 40 "$@"; }
type_text() { xdotool type --delay 40 "$1"; }

# Runs a command by name, through M-x.
run_command() {
    keys alt+x
    type_text "$1"
    keys Return
}

# set-window-size with its reply ("20,70").
set_window_size() {
    run_command set-window-size
    wait_for "^text New rows,cols:" "the size prompt"
    type_text "$1"
    keys Return
}

# Item $1 of the menu bar's Edit pop-up, counted upward from its first item
# and round: Alt+Space opens the system menu, Right Right opens Edit, and Up
# goes round to "Paste" (1), "Copy Region" (2), "Cut Region" (3).
edit_menu_item() {
    keys alt+space
    sleep 0.5
    keys Right Right
    sleep 0.3
    for _ in $(seq "$1"); do keys Up; done
    keys Return
}

# Screen position of the middle of cell (row, col).
cell_point() {
    local x y w h
    read -r _ x y _ w h < <(grep '^client ' "$GRID")
    echo $((x + $2 * w + w / 2)) $((y + $1 * h + h / 2))
}

click_cell() {
    xdotool mousemove $(cell_point "$1" "$2") click "${3:-1}"
}

# The first visible window whose title matches $1, waiting up to 20 s;
# nothing when none came.
window_titled() {
    local id
    for _ in $(seq 200); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
}

# What the box titled $1 shows, one line per control; WINDOW_TEXT names
# the reader (tests/window_text.exe of the build).
box_text() { wine "$WINDOW_TEXT" "$1" 2>/dev/null | tr -d '\r'; }

screenshot() { import -window root "$ARTEFACTS/$1.png" 2>/dev/null || true; }

finish() {
    if [ "$failures" -gt 0 ]; then
        echo "$failures check(s) failed" >&2
        exit 1
    fi
    echo "all checks passed"
}
