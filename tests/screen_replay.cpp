// Runs keys through the editor on the in-memory terminal and prints the
// screen after each step, as the end-to-end test of the terminal output
// compares it with what the real program shows in tmux.
//   screen_replay FILE STEPS
// opens FILE (relative to the current directory) as the program does, then
// for each line of STEPS (keys in the printed notation) runs those keys and
// prints: "cursor ROW COL", the 25 rows (each byte as the terminal shows
// it, in UTF-8) and 25 rows of attributes ('r' reverse, '.' normal).
#include <cstdio>
#include <fstream>
#include <string>

#include "core/display/cp437.h"
#include "tests/support/harness.h"
#include "tests/support/mem_term.h"

namespace {

void put_utf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

void print_state() {
    std::string text = "cursor " + std::to_string(cursor_screen_row()) + " " +
                       std::to_string(cursor_screen_col()) + "\n";
    for (int row = 0; row < mem_term::ROWS; ++row) {
        const std::string cells = screen_row(row);
        for (char c : cells) {
            const auto byte = static_cast<unsigned char>(c);
            put_utf8(byte >= 32 && byte < 127 ? char32_t(byte) : cp437_glyphs[byte], text);
        }
        text += '\n';
    }
    for (int row = 0; row < mem_term::ROWS; ++row) {
        for (int col = 0; col < mem_term::COLS; ++col)
            text += screen_attr(row, col) == 0x70 ? 'r' : '.';
        text += '\n';
    }
    std::fputs(text.c_str(), stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: screen_replay FILE STEPS\n");
        return 2;
    }
    std::ifstream steps(argv[2]);
    if (!steps) {
        std::fprintf(stderr, "screen_replay: cannot read %s\n", argv[2]);
        return 2;
    }
    start_editor_with_args({argv[1]});
    mem_term::set_beep_sound(false);  // the DOS screen shows its beep as a message
    print_state();
    std::string line;
    while (std::getline(steps, line)) {
        type_keys(line);
        run_until_idle();
        print_state();
    }
    return 0;
}
