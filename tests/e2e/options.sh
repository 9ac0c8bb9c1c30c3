# --help and --version answer without touching the terminal. --help gives a
# newcomer the first keys and where the manual is; the README holds the same
# table of keys, and the running editor binds each key to what it says. An
# unknown option is refused with the usage and status 2, never visited as a
# file; "--" ends the options.
source "$(dirname "$0")/lib.sh" "$1"
top=$(cd "$(dirname "$0")/../.." && pwd)
bin=$(realpath "$E2E_BIN")

help=$("$E2E_BIN" --help </dev/null) || fail "--help: exit status $?"
[[ "$(head -1 <<<"$help")" == "usage: morvax-dos [option ...] [--] [file ...]" ]] || fail "--help printed: $help"
version=$("$E2E_BIN" --version </dev/null) || fail "--version: exit status $?"
[[ "$version" == "$E2E_VERSION" ]] || fail "--version printed \"$version\", wanted \"$E2E_VERSION\""

# Refused before the terminal is touched, wherever the option stands.
refused() {
    local wanted=$1 status=0 out err
    shift
    out=$(cd "$E2E_DIR" && "$bin" "$@" </dev/null 2>"$E2E_DIR/stderr") || status=$?
    err=$(cat "$E2E_DIR/stderr")
    ((status == 2)) || fail "$*: exit status $status, wanted 2"
    [[ -z "$out" ]] || fail "$*: printed on the standard output: $out"
    [[ "$(head -1 <<<"$err")" == "morvax-dos: unknown option '$wanted'" ]] || fail "$*: said $err"
    [[ "$err" == *"$(head -1 <<<"$help")"*"--version"* ]] || fail "$*: no usage on the error output: $err"
}
refused --nativ --nativ
refused --vers --vers
refused --nativ a.txt --nativ
refused -x a.txt -x -- b.txt
[[ -z "$(ls -A "$E2E_DIR" | grep -v -x -e home -e stderr)" ]] || fail "a refused start made files: $(ls -A "$E2E_DIR")"
version=$("$E2E_BIN" a.txt --version </dev/null) || fail "a.txt --version: exit status $?"
[[ "$version" == "$E2E_VERSION" ]] || fail "a.txt --version printed \"$version\""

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

# After "--" every word is a file name: --help, a lone - and --x are
# visited, the last one shown.
printf 'dashed file\r\n' >"$E2E_DIR/--x"
printf 'help file\r\n' >"$E2E_DIR/--help"
printf 'lone dash\r\n' >"$E2E_DIR/-"
start_shell
run_in_shell "cd '$E2E_DIR'"
start_editor -- --help - --x
wait_until "the file --x shown" row_has 23 "--x"
expect_row 0 "dashed file"
for name in --help -; do
    keys C-x b
    wait_until "the buffer prompt" row_has 24 "Switch to buffer"
    type_text "$name"
    keys Enter
    expect_row 0 "$(head -1 "$E2E_DIR/$name" | tr -d '\r')"
done
quit_editor
echo "ok"
