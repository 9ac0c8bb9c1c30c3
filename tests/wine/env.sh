# Sourced by every test that runs a Windows program: a headless X server of
# the test's own and a Wine prefix of its own, copied from one made once.
#
#   source tests/wine/env.sh
#   wine_test_begin            # DISPLAY, WINEPREFIX, WINE_TEST_DIR set; cleaned up on exit
#   wine "$exe" args...
#
# The prefix made once lives in a temporary directory whose path is kept in
# $MORVAX_WINE_STATE/base (ctest's fixture makes it before the tests and
# removes it after them; a test run by hand makes one itself when there is
# none). Screenshots and other artefacts go to $MORVAX_WINE_ARTEFACTS.
#
# Wine's own programs never come into it: no window manager, no 32-bit Wine,
# no Mono or Gecko.

export WINEDEBUG=-all
export WINEARCH=win64

# Every tool the tests need, or a message naming what is missing: a test
# that needs Wine fails without it, it never passes by skipping.
wine_check_tools() {
    local missing=()
    local tool
    for tool in wine wineserver wineboot Xvfb xdotool xclip xprop xdpyinfo import convert; do
        command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "FAIL: missing ${missing[*]} (bash scripts/install-deps.sh installs them)" >&2
        exit 1
    fi
}

# Makes a fresh prefix in the (new, empty or absent) directory $1.
wine_make_prefix() {
    local prefix=$1
    mkdir -p "$prefix"
    # No display while booting: Wine shows no "updating" window, and with
    # Mono and Gecko left out it asks to download nothing.
    (
        unset DISPLAY
        export WINEPREFIX=$prefix WINEDLLOVERRIDES="mscoree,mshtml="
        wineboot --init >/dev/null 2>&1
        wineserver -w
        # Without a window manager a managed window takes seconds to close.
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
        wineserver -w
    )
    if [ ! -f "$prefix/system.reg" ] || [ ! -d "$prefix/drive_c/windows" ]; then
        echo "FAIL: wineboot made no prefix in $prefix" >&2
        return 1
    fi
    # Debian's Wine reads its own fonts only from the prefix.
    mkdir -p "$prefix/drive_c/windows/Fonts"
    cp /usr/share/wine/fonts/* "$prefix/drive_c/windows/Fonts/"
    touch "$prefix/.morvax-ready"
}

# The ready prefix to copy: the fixture's, or one made now for a test run by
# hand (kept in the state directory for the next such run).
wine_base_prefix() {
    local state=${MORVAX_WINE_STATE:-${TMPDIR:-/tmp}/morvax-wine-$(id -u)}
    mkdir -p "$state"
    local base=""
    [ -f "$state/base" ] && base=$(cat "$state/base")
    if [ -z "$base" ] || [ ! -f "$base/.morvax-ready" ]; then
        base=$(mktemp -d "${TMPDIR:-/tmp}/morvax-wine-base.XXXXXX")
        wine_make_prefix "$base" >&2 || return 1
        echo "$base" >"$state/base"
    fi
    echo "$base"
}

# Starts an X server of the test's own on a free display number.
wine_start_x() {
    local number_file=$WINE_TEST_DIR/display
    : >"$number_file"
    Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp 9>"$number_file" \
        >"$WINE_TEST_DIR/xvfb.log" 2>&1 &
    WINE_XVFB_PID=$!
    local tries=0
    while [ ! -s "$number_file" ]; do
        if ! kill -0 "$WINE_XVFB_PID" 2>/dev/null || [ $tries -ge 100 ]; then
            echo "FAIL: Xvfb did not start:" >&2
            cat "$WINE_TEST_DIR/xvfb.log" >&2
            return 1
        fi
        sleep 0.1
        tries=$((tries + 1))
    done
    export DISPLAY=":$(head -n 1 "$number_file" | tr -d '[:space:]')"
}

wine_test_end() {
    if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
        wineserver -k >/dev/null 2>&1 || true
        wineserver -w >/dev/null 2>&1 || true
    fi
    if [ -n "${WINE_XVFB_PID:-}" ]; then
        kill "$WINE_XVFB_PID" 2>/dev/null || true
        wait "$WINE_XVFB_PID" 2>/dev/null || true
    fi
    if [ -n "${WINE_TEST_DIR:-}" ] && [ -z "${MORVAX_WINE_KEEP:-}" ]; then
        rm -rf "$WINE_TEST_DIR"
    fi
}

# X server, prefix copy and warm wineserver for this test; all undone when
# the test's shell exits.
wine_test_begin() {
    wine_check_tools
    WINE_TEST_DIR=$(mktemp -d "${TMPDIR:-/tmp}/morvax-wine-test.XXXXXX")
    trap wine_test_end EXIT
    # A test stopped from outside (ctest's timeout, ^C) cleans up as well:
    # each prefix copy is hundreds of megabytes.
    trap 'exit 129' HUP
    trap 'exit 130' INT
    trap 'exit 143' TERM
    export MORVAX_WINE_ARTEFACTS=${MORVAX_WINE_ARTEFACTS:-$WINE_TEST_DIR/artefacts}
    mkdir -p "$MORVAX_WINE_ARTEFACTS"
    local base
    base=$(wine_base_prefix) || exit 1
    cp -a "$base" "$WINE_TEST_DIR/prefix"
    export WINEPREFIX=$WINE_TEST_DIR/prefix
    wine_start_x || exit 1
    # Kept running, later starts of Wine programs take a tenth of a second.
    wineserver -p
    # The first program in a prefix also starts Wine's services and desktop,
    # which takes seconds: done here so that tests time their own programs.
    wine cmd.exe /c exit 0 >/dev/null 2>&1 || true
}

# The Windows form of a Unix path: Z: is the Unix root under Wine.
wine_path() {
    local path
    path=$(realpath -m "$1")
    echo "Z:${path//\//\\}"
}

# Sets an environment variable for the Windows programs started after it.
# Wine hands most Unix variables to its programs but not HOME: a test that
# gives the editor a home directory sets it here (HKCU\Environment).
#   wine_set_env HOME /tmp/home-of-ann
wine_set_env() {
    wine reg add 'HKCU\Environment' /v "$1" /d "$2" /f >/dev/null 2>&1
}
