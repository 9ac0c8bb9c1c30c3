// Opening, closing and giving back the terminal: its type read once from
// terminfo, the tty in raw mode while the editor runs, the program's own
// screen and the keypad's transmit mode on, and all of it undone on the way
// out.
#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/display/front_end.h"
#include "core/display/terminal.h"
#include "dos/dos_tty.h"
#include "dos/term_caps.h"
#include "dos/term_output.h"

// term.h defines short names (lines, columns, ...) as macros: it comes last.
#include <term.h>

DosTty dos_tty;

namespace {

constexpr int KEY_QUEUE_CAPACITY = 512;
// Long enough for a terminal's escape sequence to arrive whole, short
// enough that a lone ESC feels immediate.
constexpr int ESCAPE_DELAY_MS = 35;
// What a user's ESCDELAY that is no number leaves: a second, as before.
constexpr int ESCAPE_DELAY_UNREADABLE_MS = 1000;

char cannot_address[200];

// The strings that take the terminal and give it back; null where the
// terminal has none.
struct ModeStrings {
    const char* smcup = nullptr;  // the program's own screen
    const char* rmcup = nullptr;
    const char* smkx = nullptr;  // the keypad sends its key strings
    const char* rmkx = nullptr;
    const char* enacs = nullptr;  // the line-drawing set ready, as the entry wants
    const char* rmir = nullptr;   // insert mode off
};
ModeStrings modes;

const char* usable(const char* cap) {
    if (cap == nullptr || cap == reinterpret_cast<const char*>(-1) || cap[0] == '\0')
        return nullptr;
    return cap;
}

int escape_delay_from_environment() {
    const char* text = std::getenv("ESCDELAY");
    if (text == nullptr) return ESCAPE_DELAY_MS;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 0);
    if (*text == '\0' || *end != '\0' || value < 0 || value > INT_MAX)
        return ESCAPE_DELAY_UNREADABLE_MS;
    return int(value);
}

// Raw mode: C-c, C-s, C-q, C-z and C-\ arrive as keys, not as signals or
// flow control; no echo; CR stays CR; the tty adds no CR to a line feed.
termios program_modes_of(const termios& shell) {
    termios raw = shell;
    raw.c_lflag &= ~tcflag_t(ICANON | ISIG | IEXTEN | ECHO | ECHONL);
    raw.c_iflag &= ~tcflag_t(IXON | BRKINT | PARMRK | ICRNL | INLCR | IGNCR);
    raw.c_oflag &= ~tcflag_t(ONLCR);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    return raw;
}

// A line feed moves the cursor straight down where the terminal's own
// line feed does and the tty adds no carriage return to it.
void learn_line_feed() {
    termios now{};
    const bool plain = tcgetattr(fileno(dos_tty.out), &now) == 0 &&
                       ((now.c_oflag & OPOST) == 0 || (now.c_oflag & ONLCR) == 0);
    const auto is_lf = [](const char* cap) {
        return cap != nullptr && std::strcmp(cap, "\n") == 0;
    };
    newline_moves_down = plain && (is_lf(usable(cursor_down)) || is_lf(usable(scroll_forward)));
}

[[noreturn]] void fail(const char* text) {
    restore_terminal();
    std::fprintf(stderr, "%s\n", text);
    std::exit(1);
}

// Raw mode and the program's screen, cleared; the output path then draws
// everything from a blank screen.
void enter_program_mode() {
    tcsetattr(fileno(dos_tty.in), TCSADRAIN, &dos_tty.program_modes);
    dos_tty.open = true;
    out_cap(modes.smcup);
    out_cap(modes.enacs);
    out_cap(modes.rmir);
    out_cap(modes.smkx);
    learn_line_feed();
}

void first_open() {
    if (!isatty(fileno(dos_tty.in)) || !isatty(fileno(dos_tty.out))) {
        fail("morvax-dos needs a terminal");
    }
    int status = 0;
    if (setupterm(nullptr, fileno(dos_tty.out), &status) != 0) {  // OK is 0
        const char* type = std::getenv("TERM");
        std::fprintf(stderr, "morvax-dos: cannot use the terminal type \"%s\"\n", type ? type : "");
        std::exit(1);
    }
    int rows = 0;
    int cols = 0;
    read_terminal_size(&rows, &cols);
    if (rows < DOS_MIN_ROWS || cols < DOS_COLS) {
        fail("morvax-dos needs a terminal of at least 80 columns and 3 rows");
    }
    term_caps_load();
    if (term_caps.cup == nullptr) {
        const char* type = std::getenv("TERM");
        std::snprintf(cannot_address, sizeof cannot_address,
                      "morvax-dos: the terminal type \"%s\" cannot place the cursor",
                      type ? type : "");
        fail(cannot_address);
    }
    modes.smcup = usable(enter_ca_mode);
    modes.rmcup = usable(exit_ca_mode);
    modes.smkx = usable(keypad_xmit);
    modes.rmkx = usable(keypad_local);
    modes.enacs = usable(ena_acs);
    modes.rmir = usable(exit_insert_mode);
    if (tcgetattr(fileno(dos_tty.in), &dos_tty.shell_modes) != 0) {
        fail("morvax-dos: cannot set up the terminal");
    }
    dos_tty.program_modes = program_modes_of(dos_tty.shell_modes);
    dos_tty.set_up = true;
    dos_tty.escape_delay_ms = escape_delay_from_environment();
    dos_tty.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    screen_choose_glyphs(dos_tty.utf8);
    key_table_load(&dos_tty.keys, dos_tty.utf8);
    std::atexit(restore_terminal);
    install_signal_handlers();
    enter_program_mode();
    screen_start();
    screen_repaint();
}

}  // namespace

void dos_terminal_use_files(std::FILE* in, std::FILE* out) {
    dos_tty.in = in;
    dos_tty.out = out;
    dos_tty.in_fd = fileno(in);
    dos_tty.out_fd = fileno(out);
}

void front_open() {
    if (dos_tty.open) return;
    if (!dos_tty.set_up) {
        first_open();
    } else {
        // Back from a child program: the tty as it left it, the screen
        // drawn again.
        enter_program_mode();
        screen_forget_terminal();
        screen_repaint();
        // Resized meanwhile: the key reader has the core follow.
        if (dos_rows_for(term_output.term_rows) != screen_rows) resize_pending = 1;
    }
}

void front_close() {
    restore_terminal();
}

// The rows the terminal had when the front end last drew it all: a resize
// not yet taken in comes with a redraw-display of its own.
ScreenSize front_screen_size() {
    const int rows = dos_rows_for(term_output.term_rows);
    screen_use_rows(rows);
    return {int16_t(rows), DOS_COLS};
}

int front_key_queue_capacity() {
    return KEY_QUEUE_CAPACITY;
}

void restore_terminal() {
    if (!dos_tty.open) return;
    dos_tty.open = false;
    screen_hand_back();
    // The bottom row of the program's screen, then the shell's own screen,
    // with the cursor at the start of its bottom row.
    const int bottom = term_output.term_rows - 1;
    out_cap(cup_to(bottom, 0));
    out_cap(modes.rmcup);
    out_cap(term_caps.cr);
    out_cap(modes.rmkx);
    out_cap(cup_to(bottom, 0));
    out_send();
    term_output.at_row = -1;
    tcsetattr(fileno(dos_tty.in), TCSADRAIN, &dos_tty.shell_modes);
}

void front_panic(const char* text) {
    restore_terminal();
    std::fprintf(stderr, "%s\r\n", text);
    std::exit(1);
}
