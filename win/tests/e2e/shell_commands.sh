#!/bin/bash
# morvax.exe starting other programs: shell-command running the real
# cmd.exe in the background with its output in td$shl.log and the question
# when it ends (No, then Yes: the log shown); a second background command
# refused while one runs, win-exec still starting a program; compile with a
# batch file printing compiler messages, walked by next-error; shell-window
# starting the interpreter.
. "$(dirname "$0")/lib.sh"

# The messages are on the screen before next-error has moved there, so the
# caret's row is read again until it shows the line.
caret_row_shows() {
    local crow
    read -r crow _ < <(caret)
    [ -n "$crow" ] && [ "$(row "$crow")" = "$1" ]
}

WINDOW_TEXT=$(dirname "$MORVAX_EXE")/tests/window_text.exe
PELRIN=$(dirname "$MORVAX_EXE")/pelrin.exe

# Runs a command by name and answers its prompt: the pre-typed text is
# wiped (C-u) and the reply typed.
run_with_reply() {
    keys alt+x
    type_text "$1"
    keys Return
    wait_for "^text $2" "the prompt $2"
    keys ctrl+u
    type_text "$3"
    keys Return
}


# Waits for the question at the end of a background command and answers it.
answer_question() {
    local box
    box=$(window_titled '^morvax Question$')
    [ -n "$box" ] || { fail "no question box"; return 1; }
    box_text "morvax Question" | grep -qx 'Static [0-9-]* Shell command completed, read log?' ||
        fail "the question: $(box_text "morvax Question")"
    wine "$WINDOW_TEXT" "morvax Question" press "$1" || fail "no $1 button"
    wait_until "the question goes" bash -c "! xdotool search --onlyvisible --name '^morvax Question$' >/dev/null"
    timeout 10 xdotool windowfocus --sync "$WINDOW" || fail "the editor's window takes no focus"
}

mkdir -p "$WORK/src"
printf 'int a;\r\nint b\r\nint c\r\nint d;\r\n' >"$WORK/src/foo.c"
printf 'one\r\ntwo\r\nthree\r\n' >"$WORK/src/bar.c"
cat >"$WORK/src/build.bat" <<'BAT'
@echo off
echo Compiling...
echo foo.c(2) : error C2143: syntax error : missing ';' before 'int'
echo bar.c(abc) : odd line
echo foo.c (4) : a linker line
echo bar.c(3) : warning C4101: 'i' : unreferenced local variable
BAT
sed -i 's/$/\r/' "$WORK/src/build.bat"
# Released by the test: a background command that runs until told to end.
printf '@echo off\r\necho waiting\r\n:again\r\nif not exist go.txt goto again\r\necho released\r\n' \
    >"$WORK/src/hold.bat"

start_morvax "$(winpath "$WORK/src/foo.c")"
wait_for "^text int a;" "foo.c"

# --- shell-command through cmd.exe; the answer No leaves the log on disk.
run_with_reply shell-command "!" "echo hello from cmd"
wait_for "^text WinExec: .*cmd.exe /c echo hello from cmd > td\$shl.log" "the started line"
answer_question No
# cmd's echo keeps the blank before the redirection.
[ "$(tr -d '\r' <"$WORK/src/td\$shl.log" | sed 's/ *$//')" = "hello from cmd" ] ||
    fail "the log holds: $(od -c "$WORK/src/td\$shl.log" | head -3)"
sleep 0.5
grep -q '^text -.*td\$shl.log' "$GRID" && fail "No showed the log"
screenshot shell-no

# --- Yes: the log read into td$shl.log and shown.
run_with_reply shell-command "!" "echo second run"
answer_question Yes
wait_for "^text second run" "the log's text"
wait_for "^text -.*td\$shl.log" "the log's mode line"
screenshot shell-yes

# --- One background command at a time; win-exec still starts a program.
run_with_reply shell-command "!" "hold.bat"
wait_for "^text WinExec: .*hold.bat" "the held command started"
run_with_reply shell-command "!" "echo too soon"
wait_for "^text Pending shell-command already running in background." "the refusal"
run_with_reply win-exec "WinExec: *$" "$(winpath "$PELRIN") started by win-exec"
box=$(window_titled '^Morvax Alarm$')
box_text "Morvax Alarm" | grep -qx 'Static [0-9-]* started by win-exec' ||
    fail "win-exec's program shows: $(box_text "Morvax Alarm")"
wine "$WINDOW_TEXT" "Morvax Alarm" press OK || fail "no OK in the popup"
wait_until "the popup goes" bash -c "! xdotool search --onlyvisible --name '^Morvax Alarm$' >/dev/null"
timeout 10 xdotool windowfocus --sync "$WINDOW" || fail "the editor's window takes no focus"
sleep 3
xdotool search --onlyvisible --name '^morvax Question$' >/dev/null && fail "asked while the command runs"
: >"$WORK/src/go.txt"
answer_question Yes
wait_for "^text released" "the held command's log"

# --- compile: the batch file's messages, then next-error through them.
run_with_reply compile "!" "build.bat"
answer_question Yes
wait_for "^text Compiling..." "the compile log"
screenshot compile-log
keys alt+x
type_text next-error
keys Return
wait_for "^text foo.c(2) : error C2143" "the first message"
wait_until "the first message's place, int b" caret_row_shows "int b"
screenshot next-error
keys alt+x
type_text next-error
keys Return
wait_for "^text bar.c(abc) : odd line" "the message without a line"
keys alt+x
type_text next-error
keys Return
wait_for "^text bar.c(3) : warning C4101" "the second file's message"
wait_until "bar.c's place, three" caret_row_shows "three"
keys alt+x
type_text next-error
keys Return
wait_for "^text No more errors found." "the end of the messages"

# --- shell-window: the interpreter in a window of its own.
before=$(pgrep -fc 'cmd.exe' || true)
keys ctrl+z
wait_for "^text WinExec: .*cmd.exe" "shell-window's line"
wait_until "an interpreter runs" bash -c "[ \$(pgrep -fc 'cmd.exe' || true) -gt $before ]"
screenshot shell-window
finish
