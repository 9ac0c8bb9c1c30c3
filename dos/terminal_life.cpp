// Opening, closing and giving back the terminal.
#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/display/front_end.h"
#include "core/display/terminal.h"
#include "dos/curses_screen.h"
#include "dos/term_caps.h"
#include "dos/term_output.h"

CursesScreen curses_screen;

namespace {

constexpr int KEY_QUEUE_CAPACITY = 512;
// Long enough for a terminal's escape sequence to arrive whole, short
// enough that a lone ESC feels immediate.
constexpr int ESCAPE_DELAY_MS = 35;

char cannot_address[200];

// A line feed moves the cursor straight down where the terminal's own
// line feed does and the tty adds no carriage return to it (curses turns
// that off for the program).
void learn_line_feed() {
    termios modes{};
    const bool plain = tcgetattr(fileno(curses_screen.out), &modes) == 0 &&
                       ((modes.c_oflag & OPOST) == 0 || (modes.c_oflag & ONLCR) == 0);
    const char* down = tigetstr("cud1");
    const char* index = tigetstr("ind");
    const auto is_lf = [](const char* cap) {
        return cap != nullptr && cap != reinterpret_cast<const char*>(-1) &&
               std::strcmp(cap, "\n") == 0;
    };
    newline_moves_down = plain && (is_lf(down) || is_lf(index));
}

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

    term_caps_load();
    if (term_caps.cup == nullptr) {
        const char* type = std::getenv("TERM");
        std::snprintf(cannot_address, sizeof cannot_address,
                      "morvax-dos: the terminal type \"%s\" cannot place the cursor",
                      type ? type : "");
        fail(cannot_address);
    }
    curses_screen.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    screen_choose_glyphs(curses_screen.utf8);
    key_decoder_setup(&curses_screen.keys, curses_screen.utf8);
    // curses sends what it needs to take the terminal (the program's own
    // screen, the cursor keys' mode) with its first update, which clears
    // the screen; everything after that is drawn by the front end. That
    // update also puts in curses' own resize handler, which ours goes in
    // front of.
    doupdate();
    learn_line_feed();
    screen_start();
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
        // Back from a child program: curses' update brings back program
        // mode; then the whole screen is drawn again.
        curses_screen.open = true;
        clearok(curscr, TRUE);
        doupdate();
        learn_line_feed();
        screen_forget_terminal();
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
    screen_hand_back();
    // curses takes the cursor to the bottom row from where it believes the
    // cursor is; it was not curses that moved it.
    mvcur(-1, -1, LINES - 1, 0);
    endwin();
}

void front_panic(const char* text) {
    restore_terminal();
    std::fprintf(stderr, "%s\r\n", text);
    std::exit(1);
}
