// How the window build tells of a block it will not give back. Before the
// window's grid exists there is nowhere to say it: the block just stays.
#include "core/base/messages.h"
#include "core/display/terminal.h"
#include "win/memory/guarded.h"
#include "win/view/grid_terminal.h"

void mem_report(const char* text) {
    if (!terminal_is_open()) return;
    echo_message("%s", text);
    echo_beep();
    term_pause(1);
}
