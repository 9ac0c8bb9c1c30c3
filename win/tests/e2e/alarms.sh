#!/bin/bash
# Alarms in morvax.exe, with the clock set by the test (morvax_clock.exe,
# whose local time is read from a file): morvax.alr in the home directory
# loaded at start-up; an alarm falling due starts pelrin.exe, whose box
# shows the message exactly as written (no interpreter reads it); an alarm
# fires once; an added alarm; a message too long for a command line shows
# "Alarm failed: %s".
. "$(dirname "$0")/lib.sh"
BUILD=$(dirname "$MORVAX_EXE")
WINDOW_TEXT=$BUILD/tests/window_text.exe
MORVAX_EXE=$BUILD/morvax_clock.exe
[ -f "$MORVAX_EXE" ] || wine_session_fail "no $MORVAX_EXE"

CLOCK="$WORK/clock.txt"
set_clock() { echo "$1" >"$CLOCK"; }

# Waits for a box titled $1 showing the text $2 in one control (one that
# starts with it when $4 is "start"), and presses its button $3.
expect_box() {
    local title=$1 text=$2 button=$3 whole=-x box
    [ "${4:-}" = start ] && whole=
    box=$(window_titled "^$title\$")
    [ -n "$box" ] || { fail "no box $title"; return 1; }
    local shown
    shown=$(box_text "$title" | sed -n 's/^Static -\{0,1\}[0-9]* //p')
    [ -z "$whole" ] && shown=$(printf '%s\n' "$shown" | cut -c1-${#text})
    printf '%s\n' "$shown" | grep -q $whole -F -- "$text" ||
        fail "box $title shows [$(box_text "$title" | head -c 300)], not [${text:0:80}]"
    wine "$WINDOW_TEXT" "$title" press "$button" || fail "no $button in $title"
    # Another box of the same title may follow at once.
    wait_until "box $title goes" bash -c "! xdotool search --onlyvisible --name '^$title\$' 2>/dev/null | grep -qx $box"
}

boxes_up() { xdotool search --onlyvisible --name '^Morvax Alarm$' 2>/dev/null | wc -l; }

mkdir -p "$WORK/home"
printf '; alarms of the week\r\n99 99 99 30 tea & "biscuits" at %%TIME%%\r\n12 25 08 30 presents\r\n' \
    >"$WORK/home/morvax.alr"
wine reg add 'HKCU\Environment' /v HOME /d "$(winpath "$WORK/home")" /f >/dev/null 2>&1
set_clock "12 13 11 29"
export MORVAX_TEST_CLOCK
MORVAX_TEST_CLOCK=$(winpath "$CLOCK")
start_morvax

# Loaded at start-up and shown by alarms s; the file's buffer is gone.
keys alt+x
type_text alarms
keys Return
wait_for "^text \[a\]dd" "the alarms prompt"
type_text s
keys Return
# Tabs are shown as blanks.
wait_for "^text   99 *99 *99 *30 *tea" "the loaded alarms"
grep -q '^text   12 *25 *08 *30 *presents' "$GRID" || fail "the second alarm is not listed"
grep -q 'morvax.alr' "$GRID" && fail "the alarm file stayed on the screen"
screenshot alarms-listed

# --- 11:30: the popup with the message verbatim.
set_clock "12 13 11 30"
expect_box "Morvax Alarm" 'tea & "biscuits" at %TIME%' OK
screenshot alarm-fired
# Once only: still 11:30 for three slow ticks.
sleep 4.5
[ "$(boxes_up)" -eq 0 ] || fail "the alarm fired again"
timeout 10 xdotool windowfocus --sync "$WINDOW" || fail "the editor's window takes no focus"

# --- An alarm added by hand falls due the next minute.
keys alt+x
type_text alarms
keys Return
wait_for "^text \[a\]dd" "the alarms prompt"
type_text a
keys Return
wait_for "^text mos/day/hour/min/msg" "the add prompt"
type_text "99 99 11 31 added by hand"
keys Return
wait_for "^text   99 *99 *11 *31 *added by hand" "the new line in morvax.alr's buffer"
set_clock "12 13 11 31"
expect_box "Morvax Alarm" "added by hand" OK
timeout 10 xdotool windowfocus --sync "$WINDOW" || fail "the editor's window takes no focus"
[ "$(tr -d '\r' <"$WORK/home/morvax.alr" | wc -l)" -eq 3 ] || fail "the alarm file was written"

# --- A message longer than a command line: refused whole, "Alarm failed".
long=$(head -c 33000 /dev/zero | tr '\0' m)
printf '99 99 99 32 %s\r\n' "$long" >"$WORK/long.alr"
keys alt+x
type_text alarms
keys Return
wait_for "^text \[a\]dd" "the alarms prompt"
type_text l
keys Return
wait_for "^text Load alarm file:" "the load prompt"
type_text "$(winpath "$WORK/long.alr")"
keys Return
wait_for "Cancel existing alarms" "the question about the old alarms"
type_text no
keys Return
wait_for "long.alr loaded." "the load"
set_clock "12 13 11 32"
expect_box "morvax Message" "WinExec error 206" OK
expect_box "morvax Message" "Alarm failed: $(head -c 200 /dev/zero | tr '\0' m)" OK start
[ "$(boxes_up)" -eq 0 ] || fail "a popup started for the long message"
finish
