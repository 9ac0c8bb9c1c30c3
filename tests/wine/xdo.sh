# Sourced after env.sh by end-to-end tests that drive Windows programs through
# the X server: finding windows, typing, clicking, the clipboard, screenshots.
# There is no window manager, so windows are focused, never "activated".

# Fails the test with a message.
xdo_fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Prints the id of the first visible window whose title matches the regular
# expression $1, waiting up to $2 seconds (10); fails when none appears.
xdo_wait_window() {
    local pattern=$1 seconds=${2:-10}
    local deadline=$((SECONDS + seconds))
    local id
    while :; do
        id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1 || true)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        [ $SECONDS -ge $deadline ] && xdo_fail "no window titled /$pattern/ within ${seconds}s"
        sleep 0.1
    done
}

# True when a visible window's title matches $1 now.
xdo_window_shown() {
    [ -n "$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)" ]
}

# Waits up to $2 seconds (10) until no visible window's title matches $1.
xdo_wait_no_window() {
    local pattern=$1 seconds=${2:-10}
    local deadline=$((SECONDS + seconds))
    while xdo_window_shown "$pattern"; do
        [ $SECONDS -ge $deadline ] && xdo_fail "window /$pattern/ still shown after ${seconds}s"
        sleep 0.1
    done
}

# Every visible window's title, one a line (the X root has none).
xdo_visible_titles() {
    local id
    for id in $(xdotool search --onlyvisible --name '' 2>/dev/null || true); do
        xdotool getwindowname "$id" 2>/dev/null || true
    done
}

xdo_title() {
    xdotool getwindowname "$1"
}

# Gives window $1 the keyboard focus and waits until it has it: keys sent
# the moment a window maps can otherwise be lost.
xdo_focus() {
    xdotool windowfocus --sync "$1"
}

# Types text into window $1 (keypad digits are never used: xdotool toggles
# NumLock around them).
xdo_type() {
    local id=$1
    shift
    xdo_focus "$id"
    xdotool type --delay 30 --window "$id" -- "$*"
}

# Sends key names (xdotool's: Return, ctrl+x, alt+f, F3, ...) to window $1.
xdo_key() {
    local id=$1
    shift
    xdo_focus "$id"
    xdotool key --delay 40 "$@"
}

# Sends key names to whichever window has the focus now. With several Wine
# windows up, focusing one by hand that Windows has not made the foreground
# window can leave it deaf to keys: send them where the focus is, or press
# a dialog's buttons through Windows (window_text.exe TITLE press OK).
xdo_key_focused() {
    xdotool key --delay 40 "$@"
}

# Clicks button $4 (1) at pixel ($2, $3) of window $1.
xdo_click() {
    local id=$1 x=$2 y=$3 button=${4:-1}
    xdotool mousemove --window "$id" --sync "$x" "$y" click "$button"
}

# Drags with the left button from ($2, $3) to ($4, $5) in window $1.
xdo_drag() {
    local id=$1
    xdotool mousemove --window "$id" --sync "$2" "$3" mousedown 1
    sleep 0.1
    xdotool mousemove --window "$id" --sync "$4" "$5"
    sleep 0.1
    xdotool mouseup 1
}

# The text of the CLIPBOARD selection ("" when it holds none).
xdo_clipboard() {
    timeout 5 xclip -o -selection clipboard 2>/dev/null || true
}

# Offers $1 as the CLIPBOARD selection until the test ends (or the next
# call): xclip keeps running to serve it, with its output closed so that it
# holds no pipe of the test open, and is ended by its pid.
xdo_set_clipboard() {
    xdo_clear_clipboard
    printf '%s' "$1" | xclip -i -selection clipboard -quiet >/dev/null 2>&1 &
    XDO_XCLIP_PID=$!
    local tries=0
    until [ "$(xdo_clipboard)" = "$1" ] || [ $tries -ge 50 ]; do
        sleep 0.1
        tries=$((tries + 1))
    done
}

xdo_clear_clipboard() {
    if [ -n "${XDO_XCLIP_PID:-}" ]; then
        kill "$XDO_XCLIP_PID" 2>/dev/null || true
        wait "$XDO_XCLIP_PID" 2>/dev/null || true
        XDO_XCLIP_PID=""
    fi
}

# Saves the whole screen as $MORVAX_WINE_ARTEFACTS/$1.png.
xdo_screenshot() {
    import -window root "$MORVAX_WINE_ARTEFACTS/$1.png"
}

# Waits up to $2 seconds (10) for process $1, a child of this shell, to end
# and sets XDO_EXIT_STATUS to its exit status; fails when it is still
# running. (Not in a $(...): the subshell could not wait for it.)
xdo_wait_exit() {
    local pid=$1 seconds=${2:-10}
    local deadline=$((SECONDS + seconds))
    while kill -0 "$pid" 2>/dev/null; do
        [ $SECONDS -ge $deadline ] && xdo_fail "process $pid still running after ${seconds}s"
        sleep 0.1
    done
    XDO_EXIT_STATUS=0
    wait "$pid" || XDO_EXIT_STATUS=$?
}

# What the visible top-level window titled exactly $2 shows, read through
# Windows by the helper program $1 (tests/window_text.exe of the build):
# "window <title>", then "<class> <id> <text>" for each child window.
xdo_window_text() {
    wine "$1" "$2" 2>/dev/null | tr -d '\r'
}

# How many pixels of window $1 are close to the colour $2 (an ImageMagick
# colour name or #rrggbb).
xdo_count_colour() {
    import -window "$1" png:- 2>/dev/null |
        convert - -fuzz 20% -fill white -opaque "$2" -fill black +opaque white \
            -format '%[fx:int(mean*w*h+0.5)]' info:
}
