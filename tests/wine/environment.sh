#!/usr/bin/env bash
# The test environment itself: an X server of the test's own, a prefix copied
# from the one made once, with Wine's fonts, unmanaged windows and HOME given
# through wine_set_env, and all of it gone after the test.
set -euo pipefail
here=$(dirname "$0")
source "$here/env.sh"
source "$here/xdo.sh"
wine_test_begin

screen=$(xdpyinfo 2>/dev/null) || xdo_fail "no X server on $DISPLAY"
grep -q 'dimensions: *1280x1024 pixels' <<<"$screen" || xdo_fail "the screen is not 1280x1024"
[ -z "$(xdo_visible_titles)" ] || xdo_fail "windows shown before any test program: $(xdo_visible_titles)"
echo "ok   X server $DISPLAY, 1280x1024, nothing shown"

base=$(cat "$MORVAX_WINE_STATE/base" 2>/dev/null || true)
[ -n "$base" ] && [ "$WINEPREFIX" != "$base" ] || xdo_fail "the test runs in the prefix made once"
for font in /usr/share/wine/fonts/*; do
    [ -f "$WINEPREFIX/drive_c/windows/Fonts/$(basename "$font")" ] || xdo_fail "font $(basename "$font") missing"
done
managed=$(wine reg query 'HKCU\Software\Wine\X11 Driver' /v Managed 2>/dev/null | tr -d '\r')
grep -q 'Managed.*REG_SZ.*N' <<<"$managed" || xdo_fail "windows are managed: $managed"
echo "ok   own prefix copy, Wine's fonts, unmanaged windows"

[ "$(wine cmd.exe /c echo %HOME% | tr -d '\r')" = "%HOME%" ] ||
    xdo_fail "Wine passed a HOME on: the editor's tests would depend on the machine's"
wine_set_env HOME /home/ann
[ "$(wine cmd.exe /c echo %HOME% | tr -d '\r')" = "/home/ann" ] || xdo_fail "wine_set_env HOME"
[ "$(wine_path /tmp/a/b.txt)" = 'Z:\tmp\a\b.txt' ] || xdo_fail "wine_path: $(wine_path /tmp/a/b.txt)"
echo "ok   HOME given through wine_set_env, Unix paths on Z:"

# Everything goes when the test ends: run a test in a subshell and look after it.
leftover=$(
    (
        wine_test_begin
        echo "$WINE_TEST_DIR $WINE_XVFB_PID"
    )
)
dir=${leftover% *}
pid=${leftover#* }
sleep 0.5
[ ! -e "$dir" ] || xdo_fail "$dir left behind"
! kill -0 "$pid" 2>/dev/null || xdo_fail "Xvfb $pid left running"
echo "ok   prefix copy and X server removed at the end"
