# --help and --version answer without touching the terminal. --help gives a
# newcomer the first keys and where the manual is; the README holds the same
# table of keys, and the running editor binds each key to what it says.
source "$(dirname "$0")/lib.sh" "$1"
top=$(cd "$(dirname "$0")/../.." && pwd)

help=$("$E2E_BIN" --help </dev/null) || fail "--help: exit status $?"
[[ "$(head -1 <<<"$help")" == "usage: morvax-dos [file ...]" ]] || fail "--help printed: $help"
version=$("$E2E_BIN" --version </dev/null) || fail "--version: exit status $?"
[[ "$version" == "$E2E_VERSION" ]] || fail "--version printed \"$version\", wanted \"$E2E_VERSION\""

for text in "C-x C-f" "C-x C-s" "C-x C-c" "C-g" "undo-last-undoable" "C-h c" "C-h b" "C-h a" \
    "ESC is the META key" "Alt+x" "man morvax-dos" "dos/morvax-dos.1" "README.md"; do
    [[ "$help" == *"$text"* ]] || fail "--help does not mention $text"
done

# The first keys: "  KEY   what it does" lines after the heading, up to the
# first line that is not one.
first_keys=$(sed -n '/^First keys/,/^[^ ]/{/^  [^ ]/p}' <<<"$help")
(($(wc -l <<<"$first_keys") >= 8)) || fail "--help lists too few keys: $first_keys"
while IFS= read -r line; do
    key=$(sed -E 's/^  (.*[^ ]) {2,}.*$/\1/' <<<"$line")
    what=$(sed -E 's/^  .*[^ ] {2,}(.*)$/\1/' <<<"$line")
    grep -qF -- "| \`$key\` | $what |" "$top/README.md" ||
        fail "the README's table lacks \"| \`$key\` | $what |\""
done <<<"$first_keys"

# Each key runs the command its line promises.
start_editor_and_wait
describe() {
    local wanted=$1
    shift
    keys C-h c "$@"
    wait_until "C-h c $* to say $wanted" row_has 24 "runs the command '$wanted'"
}
describe find-file C-x C-f
describe save-buffer C-x C-s
describe save-buffers-kill-tedrix C-x C-c
describe keyboard-quit C-g
describe execute-extended-command Escape x
describe describe-key-briefly C-h c
describe describe-bindings C-h b
describe apropos C-h a
quit_editor
echo "ok"
