#!/usr/bin/env bash
# pelrin.exe under Wine: with nothing to say it ends at once with status 1
# and shows nothing; with a message it shows that message whole in a box
# captioned "Morvax Alarm" until OK is pressed, then ends with status 1.
#   pelrin.sh path/to/pelrin.exe path/to/window_text.exe
set -euo pipefail
here=$(dirname "$0")
source "$here/env.sh"
source "$here/xdo.sh"
pelrin=$(realpath "$1")
window_text=$(realpath "$2")
# Its identity in the version resource (UTF-16 strings), as Windows shows it.
strings -el "$pelrin" | grep -A1 -x FileDescription | grep -x "Alarm Message for Morvax" >/dev/null ||
    xdo_fail "no FileDescription \"Alarm Message for Morvax\" in the version resource"
echo "ok   described as Alarm Message for Morvax"

wine_test_begin

# --- No message: status 1 at once, no box.
wine "$pelrin" &
xdo_wait_exit $! 10
[ "$XDO_EXIT_STATUS" -eq 1 ] || xdo_fail "no message: status $XDO_EXIT_STATUS, not 1"
titles=$(xdo_visible_titles)
[ -z "$titles" ] || xdo_fail "no message, yet windows shown: $titles"
echo "ok   no message: status 1, no window"

# --- A message: the box waits for OK. Wine quotes an argument that holds
# spaces, so the message goes as words, which Wine joins with one space
# each: the command line pelrin sees is exactly the message.
show_and_dismiss() {
    local message=$1 shot=$2
    # shellcheck disable=SC2086
    wine "$pelrin" $message &
    local pid=$!
    local box
    box=$(xdo_wait_window '^Morvax Alarm$' 15)
    [ "$(xdo_title "$box")" = "Morvax Alarm" ] || xdo_fail "caption $(xdo_title "$box")"
    sleep 0.5
    kill -0 "$pid" 2>/dev/null || xdo_fail "pelrin ended while its box was up"
    [ -n "$shot" ] && xdo_screenshot "$shot"
    local shown
    shown=$(xdo_window_text "$window_text" "Morvax Alarm")
    # The message whole in one static control, and one button: OK.
    printf '%s\n' "$shown" | sed -n 's/^Static -\{0,1\}[0-9]* //p' | grep -xF -- "$message" >/dev/null ||
        xdo_fail "the box does not show [$message]: [$shown]"
    [ "$(printf '%s\n' "$shown" | grep -c '^Button ')" -eq 1 ] || xdo_fail "buttons: [$shown]"
    printf '%s\n' "$shown" | grep -E '^Button [0-9]+ &?OK$' >/dev/null || xdo_fail "no OK button: [$shown]"
    # The stop icon is the box's only red.
    local red
    red=$(xdo_count_colour "$box" red)
    [ "$red" -ge 40 ] || xdo_fail "no stop icon: $red red pixels"
    xdo_key "$box" Return
    xdo_wait_exit "$pid" 10
    [ "$XDO_EXIT_STATUS" -eq 1 ] || xdo_fail "status $XDO_EXIT_STATUS after OK, not 1"
    xdo_wait_no_window '^Morvax Alarm$' 5
}

show_and_dismiss "lunch at noon" pelrin-box
echo "ok   lunch at noon: box, caption, text, OK, status 1"

long=""
for i in $(seq 1 40); do long+="word$i "; done
long+="end of a long alarm"
show_and_dismiss "$long" ""
echo "ok   a message of ${#long} characters is shown whole"

# Two alarms due together: two independent boxes.
wine "$pelrin" first alarm &
first=$!
xdo_wait_window '^Morvax Alarm$' 15 >/dev/null
wine "$pelrin" second alarm &
second=$!
deadline=$((SECONDS + 15))
while [ "$(xdotool search --onlyvisible --name '^Morvax Alarm$' 2>/dev/null | wc -l)" -lt 2 ]; do
    [ $SECONDS -ge $deadline ] && xdo_fail "the second alarm shows no box of its own"
    sleep 0.1
done
# Each box goes with its own OK. Focusing one of two Wine windows by hand can
# leave it deaf to keys, so the button is pressed through Windows.
for left in 1 0; do
    wine "$window_text" "Morvax Alarm" press OK || xdo_fail "no OK button to press"
    deadline=$((SECONDS + 10))
    while [ "$(xdotool search --onlyvisible --name '^Morvax Alarm$' 2>/dev/null | wc -l)" -gt $left ]; do
        [ $SECONDS -ge $deadline ] && xdo_fail "OK did not close a box"
        sleep 0.1
    done
done
xdo_wait_exit "$first" 10
[ "$XDO_EXIT_STATUS" -eq 1 ] || xdo_fail "first copy's status $XDO_EXIT_STATUS"
xdo_wait_exit "$second" 10
[ "$XDO_EXIT_STATUS" -eq 1 ] || xdo_fail "second copy's status $XDO_EXIT_STATUS"
echo "ok   two alarms, two boxes"
