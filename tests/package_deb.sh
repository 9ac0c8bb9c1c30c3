# cpack -G DEB makes morvax-dos_<version>_<arch>.deb: the program, the
# manual page and the README gzipped where Debian keeps them, owned by root;
# control data that names the package the program's libtinfo comes from; and
# the unpacked program runs.
#   package_deb.sh path/to/cpack build-directory path/to/morvax-dos
set -euo pipefail
cpack=${1:?usage: $0 cpack build-directory morvax-dos}
build=$(realpath "$2")
program=$(realpath "$3")
top=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The version is the first word of the program's own: "morvax 1.2a: ...".
version_line=$("$program" --version </dev/null)
version=$(sed -E 's/^morvax ([^: ]+).*/\1/' <<<"$version_line")
[[ -n "$version" && "$version" != "$version_line" ]] || fail "no version in \"$version_line\""
arch=$(dpkg --print-architecture)

(cd "$work" && "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out") >"$work/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$work/cpack.log")"
deb="$work/out/morvax-dos_${version}_${arch}.deb"
[[ -f "$deb" ]] || fail "no morvax-dos_${version}_${arch}.deb; cpack made: $(ls "$work/out")"

# The layout: these files and no others, owned by root, with these modes.
listing=$(dpkg-deb -c "$deb") || fail "dpkg-deb cannot list the package"
files=$(awk '$1 !~ /^d/ {print $1, $2, $6}' <<<"$listing" | sort -k3)
wanted="-rwxr-xr-x root/root ./usr/bin/morvax-dos
-rw-r--r-- root/root ./usr/share/doc/morvax-dos/README.md.gz
-rw-r--r-- root/root ./usr/share/man/man1/morvax-dos.1.gz"
[[ "$files" == "$wanted" ]] || fail "the package holds:
$files
wanted:
$wanted"
! grep -v ' root/root ' <<<"$listing" | grep -q . || fail "files not owned by root: $listing"

dpkg-deb -x "$deb" "$work/root"
dpkg-deb -e "$deb" "$work/control"
gzip -t "$work/root/usr/share/man/man1/morvax-dos.1.gz" || fail "the manual page is no gzip file"
cmp -s <(gzip -dc "$work/root/usr/share/man/man1/morvax-dos.1.gz") "$top/dos/morvax-dos.1" ||
    fail "the packaged manual page is not dos/morvax-dos.1"
cmp -s <(gzip -dc "$work/root/usr/share/doc/morvax-dos/README.md.gz") "$top/README.md" ||
    fail "the packaged README is not README.md"
if command -v man >/dev/null; then
    MANWIDTH=80 man -l "$work/root/usr/share/man/man1/morvax-dos.1.gz" 2>/dev/null | grep -q "morvax-dos" ||
        fail "man cannot show the packaged page"
fi

# The control data.
field() { sed -n "s/^$1: //p" "$work/control/control"; }
[[ "$(field Package)" == morvax-dos ]] || fail "Package: $(field Package)"
[[ "$(field Version)" == "$version" ]] || fail "Version: $(field Version), wanted $version"
[[ "$(field Architecture)" == "$arch" ]] || fail "Architecture: $(field Architecture)"
[[ "$(field Section)" == editors ]] || fail "Section: $(field Section)"
[[ -n "$(field Maintainer)" && -n "$(field Description)" ]] || fail "no Maintainer or Description"
depends=", $(field Depends),"
# Each shared library the program names comes from a package Depends names.
owner_of() {  # the package of a library file, by its path or its real path
    { dpkg -S "$1" || dpkg -S "$(realpath "$1")"; } 2>/dev/null | head -1 | cut -d: -f1
}
needed=$(readelf -d "$work/root/usr/bin/morvax-dos" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
grep -q '^libtinfo' <<<"$needed" || fail "the program does not load libtinfo: $needed"
for library in $needed; do
    path=$(ldd "$work/root/usr/bin/morvax-dos" | awk -v name="$library" '$1 == name {print $3}')
    owner=$(owner_of "$path")
    [[ -n "$owner" ]] || fail "no package owns $library ($path)"
    [[ "$depends" == *", $owner "* || "$depends" == *", $owner,"* ]] || fail "Depends$depends lacks $owner, which has $library"
done
[[ "$depends" == *"libtinfo"* ]] || fail "Depends names no libtinfo: $depends"

# The unpacked program answers as the built one does.
unpacked=$("$work/root/usr/bin/morvax-dos" --version </dev/null) || fail "the unpacked program: status $?"
[[ "$unpacked" == "$version_line" ]] || fail "the unpacked program says \"$unpacked\", wanted \"$version_line\""
echo "ok"
