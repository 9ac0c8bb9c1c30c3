#!/bin/bash
# System menu, Colors: "Text Color...", "Touched Text Color..." and "Window
# Color..." each open the colour dialog for their colour, chosen with the
# keyboard (Alt+Space and the arrow keys) and with the mouse (the window's
# icon, then the items); the colour chosen there is the one the grid is
# drawn in (the grid file's colors line).
. "$(dirname "$0")/lib.sh"
WINDOW_TEXT=$(dirname "$MORVAX_EXE")/tests/window_text.exe

# Pop-up menus of the program: "x y width height" each, topmost first.
popups() {
    xwininfo -root -children |
        sed -n 's/.*(has no name): ("morvax.exe" "morvax.exe")  \([0-9]*\)x\([0-9]*\)+\([0-9-]*\)+\([0-9-]*\).*/\3 \4 \1 \2/p' |
        grep -v ' 1 1$'
}

colors_line() { grep '^colors ' "$GRID"; }

# Types red, green and blue into the open colour dialog and presses OK with
# the keyboard or, given "mouse", with its button.
answer_dialog() {
    local red=$1 green=$2 blue=$3 how=$4 dialog
    dialog=$(window_titled '^Color$')
    [ -n "$dialog" ] || { fail "no colour dialog"; return 1; }
    xdotool windowfocus --sync "$dialog" 2>/dev/null
    sleep 0.3
    keys alt+r Home shift+End
    type_text "$red"
    keys alt+g Home shift+End
    type_text "$green"
    keys alt+b Home shift+End
    type_text "$blue"
    if [ "$how" = mouse ]; then
        wine "$WINDOW_TEXT" Color press OK || fail "no OK in the colour dialog"
    else
        keys Return
    fi
    wait_until "the colour dialog closes" bash -c "! xdotool search --onlyvisible --name '^Color$' >/dev/null"
    xdotool windowfocus --sync "$WINDOW" 2>/dev/null
}

# The Colors pop-up's item n (0 Text, 1 Touched Text, 2 Window) by keyboard:
# Up from the top of the system menu goes round to "Shoot Me Dead!", then
# "About...", "Save Settings" and "Colors".
choose_by_keys() {
    keys alt+space
    sleep 0.5
    keys Up Up Up Up Right
    for ((i = 0; i < $1; i++)); do keys Down; done
    keys Return
}

# The same by mouse: a click on the window's icon opens the system menu;
# going up from its bottom, the first item that opens a pop-up is Colors;
# its three items are as tall as each other.
choose_by_mouse() {
    local cx cy sx sy sw sh y x0 y0 w h
    read -r _ cx cy _ < <(grep '^client ' "$GRID")
    xdotool mousemove $((cx + 4)) $((cy - 10)) click 1
    wait_until "the system menu opens" bash -c "[ -n \"\$(xwininfo -root -children | grep -v ' 1x1+' | grep '(has no name): (\"morvax.exe\"')\" ]" || return 1
    sleep 0.3
    read -r sx sy sw sh < <(popups | head -1)
    for ((y = sy + sh - 4; y > sy; y -= 3)); do
        xdotool mousemove $((sx + sw / 2)) $y
        sleep 0.15
        read -r x0 y0 w h < <(popups | grep -v "^$sx $sy $sw $sh\$" | head -1)
        [ -n "${h:-}" ] && break
    done
    [ -n "${h:-}" ] || { fail "no Colors pop-up under the mouse"; return 1; }
    xdotool mousemove $((x0 + w / 2)) $((y0 + 3 + (h - 6) * (2 * $1 + 1) / 6)) click 1
}

start_morvax
wait_until "the colors line" grep -q '^colors text [0-9]* window [0-9]* touched [0-9]*$' "$GRID"
echo "before: $(colors_line)"

# item, red green blue, how, then the line the grid file shows afterwards.
check_item() {
    local item=$1 red=$2 green=$3 blue=$4 how=$5 want=$6
    if [ "$how" = mouse ]; then choose_by_mouse "$item"; else choose_by_keys "$item"; fi
    answer_dialog "$red" "$green" "$blue" "$how" || return
    wait_until "$how, item $item: $want (got $(colors_line))" grep -qx "$want" "$GRID"
}

read -r window touched < <(colors_line | sed 's/.* window \([0-9]*\) touched \([0-9]*\)/\1 \2/')
check_item 0 200 0 0 keys "colors text 200 window $window touched $touched"
check_item 1 0 200 0 keys "colors text 200 window $window touched 51200"
check_item 2 0 0 200 keys "colors text 200 window 13107200 touched 51200"
screenshot e2e-colors-keys
check_item 0 0 0 120 mouse "colors text 7864320 window 13107200 touched 51200"
check_item 1 120 0 0 mouse "colors text 7864320 window 13107200 touched 120"
check_item 2 0 120 0 mouse "colors text 7864320 window 30720 touched 120"
screenshot e2e-colors-mouse

keys ctrl+x ctrl+c
finish
