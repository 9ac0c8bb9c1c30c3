#!/usr/bin/env bash
# cpack -G ZIP in the Windows tree makes morvax-<version>-win64.zip: one
# folder holding morvax.exe, pelrin.exe and read.me (the README's part for
# users, plain text with CR LF line ends). Both programs run from the
# unzipped folder under Wine, and morvax.exe's title shows the version the
# zip is named after.
#   package_zip.sh path/to/cpack build-directory path/to/window_text.exe
set -euo pipefail
here=$(dirname "$0")
source "$here/env.sh"
source "$here/xdo.sh"
cpack=${1:?usage: $0 cpack build-directory window_text.exe}
build=$(realpath "$2")
window_text=$(realpath "$3")
top=$(cd "$here/../.." && pwd)

wine_test_begin
work=$WINE_TEST_DIR/package
mkdir -p "$work"
(cd "$work" && "$cpack" -G ZIP --config "$build/CPackConfig.cmake" -B "$work/out") >"$work/cpack.log" 2>&1 ||
    xdo_fail "cpack failed: $(cat "$work/cpack.log")"
zips=$(cd "$work/out" && ls -- *.zip)
[[ "$zips" =~ ^morvax-([0-9][0-9A-Za-z.]*)-win64\.zip$ ]] || xdo_fail "cpack made [$zips]"
version=${BASH_REMATCH[1]}
echo "ok   $zips"

# One folder named as the zip, with the three files and nothing else.
unzip -q "$work/out/$zips" -d "$work/unzipped"
folder="$work/unzipped/morvax-$version-win64"
[ "$(cd "$work/unzipped" && find . -mindepth 1 | sort | tr '\n' ' ')" = \
    "./morvax-$version-win64 ./morvax-$version-win64/morvax.exe ./morvax-$version-win64/pelrin.exe ./morvax-$version-win64/read.me " ] ||
    xdo_fail "the zip holds: $(cd "$work/unzipped" && find . -mindepth 1 | sort | tr '\n' ' ')"
cmp -s "$folder/morvax.exe" "$build/morvax.exe" || xdo_fail "the zip's morvax.exe is not the one built"
echo "ok   morvax.exe, pelrin.exe and read.me in morvax-$version-win64"

# read.me: every line ends in CR LF; the keys and sections a user needs are
# there, as text without Markdown's marks, and the developers' part is not.
readme="$folder/read.me"
lines=$(grep -c '' "$readme")
[ "$(grep -c $'\r$' "$readme")" -eq "$lines" ] || xdo_fail "read.me has lines without CR LF"
[ "$(tr -cd '\r' <"$readme" | wc -c)" -eq "$lines" ] || xdo_fail "read.me has a CR that ends no line"
text=$(tr -d '\r' <"$readme")
for wanted in "morvax" "Recovery after a crash" "morvax.exe (the window build)" "morvax.ini" "pelrin.exe"; do
    grep -qxF -- "$wanted" <<<"$text" || grep -qF -- "$wanted" <<<"$text" || xdo_fail "read.me lacks $wanted"
done
grep -qx -- "-*" <<<"$text" || xdo_fail "read.me underlines no heading"
# Each first key of the README's table, as a line of columns.
while IFS= read -r row; do
    key=$(sed -E 's/^\| `([^`]*)` \| (.*) \|$/\1/' <<<"$row")
    does=$(sed -E 's/^\| `([^`]*)` \| (.*) \|$/\2/' <<<"$row")
    line=$(grep -m1 -F -- "  $key  " <<<"$text" || true)
    [[ "$line" =~ ^\ \ "$key"\ +(.*)$ && "${BASH_REMATCH[1]}" == "$does" ]] ||
        xdo_fail "read.me has no line for the key $key: [$line]"
done < <(grep -E '^\| `C-' "$top/README.md")
! grep -qE '```|^#|^\||`' <<<"$text" || xdo_fail "Markdown left in read.me: $(grep -E '```|^#|^\||`' <<<"$text" | head -3)"
! grep -qF "what lives there" <<<"$text" || xdo_fail "read.me holds the developers' part (Layout)"
echo "ok   read.me: CR LF, the user's part of the README as plain text"

# morvax.exe from the folder: its window, titled with the zip's version,
# and C-x C-c ends it with status 0. No first-run about box takes the keys.
printf '[morvax]\r\nnewuser=0\r\n' >"$WINEPREFIX/drive_c/windows/morvax.ini"
cd "$folder"
wine morvax.exe >"$work/morvax.log" 2>&1 &
pid=$!
window=$(xdo_wait_window '^morvax' 30)
# The title gets the version and folder once the editor has started.
deadline=$((SECONDS + 20))
until title=$(xdo_title "$window") && [[ "$title" == *"("* ]]; do
    [ $SECONDS -lt $deadline ] || xdo_fail "morvax.exe's title stays \"$title\""
    sleep 0.1
done
[[ "$title" == "morvax $version "* ]] || xdo_fail "morvax.exe's title \"$title\" lacks version $version"
[[ "$title" == *"\\morvax-$version-win64)"* ]] || xdo_fail "morvax.exe's title \"$title\" names another folder"
xdo_focus "$window"
sleep 0.5
xdo_key "$window" ctrl+x ctrl+c
xdo_wait_exit "$pid" 20
[ "$XDO_EXIT_STATUS" -eq 0 ] || xdo_fail "morvax.exe ended with status $XDO_EXIT_STATUS"
echo "ok   morvax.exe runs from the folder: \"$title\", C-x C-c ends it"

# pelrin.exe from the folder: its box with the message, OK ends it.
wine pelrin.exe from the zip &
pid=$!
xdo_wait_window '^Morvax Alarm$' 15 >/dev/null
shown=$(xdo_window_text "$window_text" "Morvax Alarm")
grep -q '^Static -\{0,1\}[0-9]* from the zip$' <<<"$shown" || xdo_fail "pelrin's box shows [$shown]"
wine "$window_text" "Morvax Alarm" press OK >/dev/null 2>&1 || xdo_fail "no OK button to press"
xdo_wait_exit "$pid" 10
[ "$XDO_EXIT_STATUS" -eq 1 ] || xdo_fail "pelrin.exe ended with status $XDO_EXIT_STATUS, not 1"
echo "ok   pelrin.exe runs from the folder"
