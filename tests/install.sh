# cmake --install puts the program in bin/, its manual page, with the
# usual sections, in share/man/man1 and the README in share/doc/morvax-dos;
# --help points to the manual.
set -euo pipefail
build=${1:?usage: $0 build-directory}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
fail() { echo "FAIL: $*" >&2; exit 1; }
[[ -x "$prefix/bin/morvax-dos" ]] || fail "no bin/morvax-dos"
page="$prefix/share/man/man1/morvax-dos.1"
[[ -f "$page" ]] || fail "no share/man/man1/morvax-dos.1"
for section in NAME SYNOPSIS DESCRIPTION FILES ENVIRONMENT "EXIT STATUS"; do
    grep -qx "\.SH \"\?$section\"\?" "$page" || fail "the manual has no $section section"
done
for word in morvax.st morvax.inc .bak HOME TERM ESCDELAY COMSPEC "C-x C-f" "C-x C-c"; do
    grep -qF -- "$word" "$page" || fail "the manual does not mention $word"
done
if command -v man >/dev/null; then
    warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null || true)
    [[ -z "$warnings" ]] || fail "the manual does not format cleanly: $warnings"
fi
cmp -s "$prefix/share/doc/morvax-dos/README.md" "$(dirname "$0")/../README.md" ||
    fail "no share/doc/morvax-dos/README.md"
[[ -z "$(find "$prefix" -name '*.gz')" ]] || fail "the Debian package's gzipped documents installed too"
"$prefix/bin/morvax-dos" --help | grep -q "man morvax-dos" || fail "--help does not point to the manual"
echo "ok"
