// Opening, closing and giving back the terminal.
#include <langinfo.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/display/front_end.h"
#include "core/display/terminal.h"
#include "dos/curses_screen.h"

CursesScreen curses_screen;

namespace {

constexpr int KEY_QUEUE_CAPACITY = 512;
// Long enough for a terminal's escape sequence to arrive whole, short
// enough that a lone ESC feels immediate.
constexpr int ESCAPE_DELAY_MS = 35;

[[noreturn]] void fail(const char* text) {
    restore_terminal();
    std::fprintf(stderr, "%s\n", text);
    std::exit(1);
}

void first_open() {
    if (!isatty(fileno(curses_screen.in)) || !isatty(fileno(curses_screen.out))) {
        fail("morvax-dos needs a terminal");
    }
    use_tioctl(TRUE);  // the size the terminal reports beats LINES/COLUMNS
    SCREEN* screen = newterm(nullptr, curses_screen.out, curses_screen.in);
    if (screen == nullptr) {
        const char* type = std::getenv("TERM");
        std::fprintf(stderr, "morvax-dos: cannot use the terminal type \"%s\"\n", type ? type : "");
        std::exit(1);
    }
    curses_screen.screen = screen;
    curses_screen.open = true;
    std::atexit(restore_terminal);
    if (LINES < DOS_ROWS || COLS < DOS_COLS) {
        fail("morvax-dos needs a terminal of at least 80 columns and 25 rows");
    }
    // Raw mode: C-c, C-s, C-q, C-z and C-\ arrive as keys, not as signals
    // or flow control.
    raw();
    noecho();
    nonl();
    typeahead(-1);  // every flush completes; the redisplay does its own typeahead check
    if (std::getenv("ESCDELAY") == nullptr) set_escdelay(ESCAPE_DELAY_MS);

    WINDOW* pad = newpad(DOS_ROWS, DOS_COLS);
    if (pad == nullptr) fail("morvax-dos: cannot set up the screen");
    curses_screen.pad = pad;
    keypad(pad, TRUE);
    // No meta(): it would send smm, after which xterm turns Alt-x into an
    // eight-bit byte instead of ESC x. An eight-bit tty already passes
    // UTF-8 input through unstripped.
    nodelay(pad, TRUE);  // the key wait blocks in poll, not in curses
    idlok(pad, TRUE);    // let curses scroll rows instead of rewriting them
    scrollok(pad, FALSE);
    leaveok(pad, FALSE);

    curses_screen.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    screen_choose_glyphs(curses_screen.utf8);
    key_decoder_setup(&curses_screen.keys, curses_screen.utf8);
    install_signal_handlers();
}

}  // namespace

void dos_terminal_use_files(std::FILE* in, std::FILE* out) {
    curses_screen.in = in;
    curses_screen.out = out;
}

void front_open() {
    if (curses_screen.open) return;
    if (curses_screen.screen == nullptr) {
        first_open();
    } else {
        // Back from a child program: refresh brings back program mode.
        curses_screen.open = true;
        screen_repaint();
    }
}

void front_close() {
    restore_terminal();
}

ScreenSize front_screen_size() {
    return {DOS_ROWS, DOS_COLS};
}

int front_key_queue_capacity() {
    return KEY_QUEUE_CAPACITY;
}

void restore_terminal() {
    if (!curses_screen.open) return;
    curses_screen.open = false;
    endwin();
}

void front_panic(const char* text) {
    restore_terminal();
    std::fprintf(stderr, "%s\r\n", text);
    std::exit(1);
}
