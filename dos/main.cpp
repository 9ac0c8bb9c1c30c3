// morvax-dos: the editor on a character terminal.
#include <clocale>
#include <cstdio>
#include <cstring>

#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

#include "core/editor/main_loop.h"
#include "posix/host_names.h"
#include "posix/host_paths.h"

namespace {

constexpr const char* usage_text =
    "usage: morvax-dos [file ...]\n"
    "Edits the files named, on a 25 x 80 screen; the last one is shown.\n"
    "  --help     show this text\n"
    "  --version  show the version\n"
    "The keys, files and environment are described in the manual: man morvax-dos\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(usage_text, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("morvax %s, Jun 16 1993\n", version_text);
        return 0;
    }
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
