// The process entry: the argument vector, the window, the key queues, the
// grid, then the editor's main routine; the window's resources are given
// back when it returns.
#include <cstring>

#include "core/editor/main_loop.h"
#include "core/display/terminal.h"
#include "win/app/front.h"
#include "win/app/settings.h"
#include "win/core/command_words.h"
#include "win/memory/pool.h"
#include "win/view/cell_grid.h"
#include "win/view/grid_terminal.h"

namespace {

constexpr int MAX_WORDS = 49;  // command-line words that reach the editor
constexpr int KEY_QUEUE_SIZE = 256;

char program_path[256];
char* words[MAX_WORDS + 2];

// The program's path, then the command line's words.
int build_arguments(char* line) {
    GetModuleFileNameA(nullptr, program_path, sizeof program_path);
    program_path[sizeof program_path - 1] = '\0';
    words[0] = program_path;
    const int argc = 1 + split_command_words(line, words + 1, MAX_WORDS);
    words[argc] = nullptr;
    return argc;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR command_line, int show) {
    pool_init();
    static char line[4096];
    std::strncpy(line, command_line ? command_line : "", sizeof line - 1);
    const int argc = build_arguments(line);
    if (!create_main_window(instance, show)) return 0;
    if (!kbd_init(KEY_QUEUE_SIZE)) term_alert("Unable to init kbdinput!", true);
    term_resize();
    add_system_menu_items();
    DragAcceptFiles(front.window, TRUE);
    front.ready = true;
    if (first_run()) show_about_box();
    editor_main(argc, words);
    destroy_menu_bar();
    destroy_main_window();
    pool_release_all();
    return 0;
}
