// morvax-dos: the editor on a character terminal.
#include <clocale>
#include <cstdio>
#include <cstring>

#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

#include "core/editor/main_loop.h"
#include "dos/command_options.h"
#include "posix/host_names.h"
#include "posix/host_paths.h"

namespace {

// What a newcomer needs before anything else: the keys to open, save and
// leave, to give up and to find the rest, and where the manual is; the
// README has the same table.
constexpr const char* usage_text =
    "usage: morvax-dos [option ...] [--] [file ...]\n"
    "Edits the files named, each in a buffer of its own; the last one is shown.\n"
    "The screen is 25 x 80, or as many rows as a lower terminal has.\n"
    "  --help     show this text\n"
    "  --version  show the version\n"
    "  --         end the options: a name after it is a file even if it starts with -\n"
    "\n"
    "First keys (C-x is Control and x; ESC x is Escape, then x):\n"
    "  C-x C-f   visit (open) a file\n"
    "  C-x C-s   save the file\n"
    "  C-x C-c   leave the editor\n"
    "  C-g       give up the command or prompt in progress\n"
    "  ESC x     run a command by name: ESC x undo-last-undoable RET undoes\n"
    "  C-h c     say what the next key runs\n"
    "  C-h b     list every key and its command\n"
    "  C-h a     list the commands whose names hold a word\n"
    "ESC is the META key: ESC x and Alt+x are the same key, M-x.\n"
    "\n"
    "The manual: man morvax-dos once installed; in the source tree it is\n"
    "dos/morvax-dos.1 (man -l dos/morvax-dos.1), and README.md has these keys.\n";

}  // namespace

int main(int argc, char** argv) {
    const ParsedOptions options = parse_options(argc, argv);
    switch (options.action) {
        case OPTIONS_HELP: std::fputs(usage_text, stdout); return 0;
        case OPTIONS_VERSION: std::printf("morvax %s, Jun 16 1993\n", version_text); return 0;
        case OPTIONS_REFUSED:
            // The usual status of a command-line mistake; nothing is visited.
            std::fprintf(stderr, "morvax-dos: unknown option '%s'\n", options.refused);
            std::fputs(usage_text, stderr);
            return 2;
        case OPTIONS_EDIT: break;
    }
    argc = options.argc;
    std::setlocale(LC_ALL, "");  // the terminal's character set decides how bytes are shown
    // The core finds its startup file beside the program: give it the
    // program's real path in the editor's own form.
    static char program[PATH_MAX];
    static char host_program[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", host_program, sizeof host_program - 1);
    if (length > 0) {
        host_program[length] = '\0';
        if (host_to_editor_path(host_program, program, sizeof program)) argv[0] = program;
    }
    // The names come in the host's spelling (UTF-8); the editor's is code
    // page 437, with an escape for what that lacks (posix/host_names.h). A
    // name that does not fit stays as given, for the editor to refuse.
    static std::vector<std::string> names(static_cast<size_t>(argc));
    for (int i = 1; i < argc; ++i) {
        char name[PATH_MAX];
        if (!host_argument_to_editor(argv[i], name, sizeof name)) continue;
        names[static_cast<size_t>(i)] = name;
        argv[i] = names[static_cast<size_t>(i)].data();
    }
    return editor_main(argc, argv);
}
