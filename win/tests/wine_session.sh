# A headless Wine session for the window build's tests: an X server of its
# own (no window manager), a fresh Wine prefix copied from a cached one, and
# clean-up of both on exit. Source it; it sets DISPLAY, WINEPREFIX and
# WINEDEBUG and defines wine_session_end.
#
# The cached prefix (made once, about 15 s) lives in
# ${MORVAX_WINE_CACHE:-$HOME/.cache/morvax}/wine-prefix.

wine_session_fail() { echo "wine session: $*" >&2; exit 1; }

for tool in wine wineserver wineboot Xvfb; do
    command -v "$tool" >/dev/null || wine_session_fail "$tool is not installed (see the README)"
done

WINE_SESSION_DIR=$(mktemp -d /tmp/morvax-wine-XXXXXX)
export WINEDEBUG=-all

# The X server picks a free display and tells it on a pipe.
exec {wine_display_fd}<> <(:)
Xvfb -displayfd "$wine_display_fd" -screen 0 1280x1024x24 -nolisten tcp >"$WINE_SESSION_DIR/xvfb.log" 2>&1 &
WINE_SESSION_XVFB=$!
read -r -t 20 wine_display_number <&"$wine_display_fd" || wine_session_fail "Xvfb did not start"
export DISPLAY=":$wine_display_number"

wine_session_cache=${MORVAX_WINE_CACHE:-$HOME/.cache/morvax}
if [ ! -f "$wine_session_cache/wine-prefix/system.reg" ]; then
    mkdir -p "$wine_session_cache"
    rm -rf "$wine_session_cache/wine-prefix.new"
    (
        export WINEPREFIX="$wine_session_cache/wine-prefix.new"
        wineboot --init >/dev/null 2>&1
        wineserver -w
        # Without a window manager, closing a managed window takes seconds.
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
        mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
        cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null
        wineserver -w
    )
    mv "$wine_session_cache/wine-prefix.new" "$wine_session_cache/wine-prefix" 2>/dev/null
fi
export WINEPREFIX="$WINE_SESSION_DIR/prefix"
cp -a "$wine_session_cache/wine-prefix" "$WINEPREFIX"
# A persistent server keeps later starts fast.
wineserver -p

wine_session_end() {
    WINEPREFIX="$WINEPREFIX" wineserver -k 2>/dev/null
    kill "$WINE_SESSION_XVFB" 2>/dev/null
    wait "$WINE_SESSION_XVFB" 2>/dev/null
    rm -rf "$WINE_SESSION_DIR"
}
trap wine_session_end EXIT
