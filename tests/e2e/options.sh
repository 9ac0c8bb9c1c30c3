# --help and --version answer without touching the terminal.
source "$(dirname "$0")/lib.sh" "$1"

help=$("$E2E_BIN" --help </dev/null) || fail "--help: exit status $?"
[[ "$(head -1 <<<"$help")" == "usage: morvax-dos [file ...]" ]] || fail "--help printed: $help"
version=$("$E2E_BIN" --version </dev/null) || fail "--version: exit status $?"
[[ "$version" == "$E2E_VERSION" ]] || fail "--version printed \"$version\", wanted \"$E2E_VERSION\""
echo "ok"
