# scripts/morvax-dos.sh on a machine that has nothing installed asks apt-get
# for the terminal program's packages only: no Wine, no mingw-w64, no X
# server, no ImageMagick. dpkg, apt-get and sudo are stand-ins that record
# what was asked; the stand-in apt-get refuses the install, so nothing is
# built.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cat >"$fake/dpkg" <<'STUB'
#!/bin/sh
exit 1
STUB
cat >"$fake/apt-get" <<STUB
#!/bin/sh
echo "\$*" >>"$fake/asked"
case " \$* " in *" install "*) [ -e "$fake/refuse" ] && exit 100 ;; esac
exit 0
STUB
cat >"$fake/sudo" <<'STUB'
#!/bin/sh
exec "$@"
STUB
chmod +x "$fake/dpkg" "$fake/apt-get" "$fake/sudo"
touch "$fake/refuse"

PATH="$fake:$PATH" bash "$top/scripts/morvax-dos.sh" >"$fake/out" 2>&1 &&
    fail "the stand-in apt-get refused, yet morvax-dos.sh went on"
[[ -f "$fake/asked" ]] || fail "morvax-dos.sh asked apt-get for nothing: $(cat "$fake/out")"
install=$(grep -w install "$fake/asked")
for package in g++ cmake ninja-build libncurses-dev; do
    [[ " $install " == *" $package "* ]] || fail "$package was not asked for: $install"
done
for package in wine wine64 fonts-wine g++-mingw-w64-x86-64-win32 xvfb xdotool xclip imagemagick libgtest-dev; do
    [[ " $install " != *" $package "* ]] || fail "$package was asked for: $install"
done
grep -qi wine "$fake/asked" && fail "a Wine package was asked for: $(cat "$fake/asked")"

# The full install still asks for the Windows set.
rm -f "$fake/asked" "$fake/refuse"
PATH="$fake:$PATH" bash "$top/scripts/install-deps.sh" >/dev/null 2>&1
grep -qw wine64 "$fake/asked" || fail "install-deps.sh without an argument left Wine out"
echo "ok"
