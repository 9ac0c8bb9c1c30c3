/*
 * Runs the editor core against the in-memory terminal for tests. Typing calls only queue key codes
 * and raise typed_pending. Every reader first calls settle, which runs loop passes through
 * run_until_idle until no key is left in any of the three queues, then redraws. When a command
 * requests exit, the finish path runs instead, once per start. start_editor_with_args resets every
 * module and the terminal before each start, so tests share no editor state.
 */
#include "tests/support/harness.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/command/dispatch.h"
#include "core/command/echo.h"
#include "core/command/key_names.h"
#include "core/command/keymap.h"
#include "core/command/macro.h"
#include "core/display/redisplay.h"
#include "core/display/terminal.h"
#include "core/edit/search.h"
#include "core/editor/main_loop.h"
#include "core/files/buffer_ops.h"
#include "core/text/buffers.h"
#include "core/text/kill_buffer.h"
#include "core/text/line_edit.h"
#include "core/text/records.h"
#include "tests/support/mem_term.h"

namespace {

// Counts lines of the current buffer from 1 up to target; if target is the header or not found,
// the result is one past the last line, e.g. 4 for a three-line buffer.
int number_of(Line* target) {
    Buffer* bp = current_buffer;
    int n = 1;
    for (Line* lp = first_line(bp); lp != bp->header; lp = lp->next, ++n)
        if (lp == target) return n;
    return n;
}

}  // namespace

std::vector<KeyCode> parse_keys(const std::string& notation) {
    std::vector<KeyCode> keys;
    size_t start = 0;
    // Each pass takes one token, a run up to the next blank or the end; blanks, including doubled
    // or leading ones, are skipped one at a time.
    while (start < notation.size()) {
        size_t end = notation.find(' ', start);
        if (end == start) {  // a blank stands for itself only as "SPC"
            ++start;
            continue;
        }
        if (end == std::string::npos) end = notation.size();
        const KeyCode key = parse_key(std::string_view(notation).substr(start, end - start));
        if (key < 0) std::abort();  // a test names a key that does not exist
        keys.push_back(key);
        // When the token ended the string, end equals the size and this steps past it, ending the
        // loop.
        start = end + 1;
    }
    return keys;
}

namespace {
// Raised by type_keys and type_text and cleared when run_until_idle begins, so a read after
// nothing new was typed runs no passes.
bool typed_pending = false;
// Set on the first run that sees an exit request, so editor_finish is called at most once per
// start.
bool finished = false;
constexpr int PROGRAM_SIZE = 256;
const char* const default_program_path = "c:\\morvax\\morvax-dos.exe";
}  // namespace

std::string test_program_path;

namespace {

void settle() {
    if (typed_pending) run_until_idle();
}

}  // namespace

bool editor_exited() {
    settle();
    return finished;
}

void run_until_idle() {
    typed_pending = false;
    // Stops when an exit is requested or after a million passes, so a command that keeps feeding
    // itself keys cannot hang the test.
    for (int passes = 0; passes < 1000000 && exit_request == EXIT_NONE; ++passes) {
        // All three sources count: the keyboard queue, a pending key and the in-memory terminal's
        // own input.
        if (kbd_count() == 0 && !key_pending() && mem_term::keyboard_count() == 0) break;
        editor_pass();
    }
    if (exit_request == EXIT_NONE)
        editor_idle_redisplay();
    else if (!finished) {
        finished = true;
        editor_finish();
    }
}

void editor_reset() {
    text_reset();
    macro_reset();
    kill_reset();
    echo_reset();
    search_reset();
    dispatch_reset();
    kbd_set_aside(true);
    kbd_replay_putback();
}

void start_editor_with_args(const std::vector<std::string>& args) {
    editor_reset();
    mem_term::reset();
    // Static, so the argv pointers handed to editor_start stay valid after this returns; snprintf
    // cuts paths longer than 255 characters.
    static char program[PROGRAM_SIZE];
    const char* path = test_program_path.empty() ? default_program_path : test_program_path.c_str();
    std::snprintf(program, sizeof program, "%s", path);
    static std::vector<std::string> kept;
    static std::vector<char*> argv;
    kept = args;
    // argv holds the program path, the arguments, then a null; argc counts all but the null.
    argv.assign(1, program);
    for (std::string& a : kept) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Cleared before the start, so an exit from an earlier run does not carry over.
    typed_pending = false;
    finished = false;
    editor_start(int(argv.size() - 1), argv.data());
    run_until_idle();
}

void start_editor(const char* text) {
    start_editor_with_args({});
    if (text) {
        Buffer* bp = current_buffer;
        const char* p = text;
        // Splits at each '\n': "a\nb" gives two lines, a trailing '\n' gives a last empty line,
        // and "" gives one empty line.
        for (;;) {
            const char* end = std::strchr(p, '\n');
            append_line(bp, p, end ? size_t(end - p) : std::strlen(p));
            if (!end) break;
            p = end + 1;
        }
        Window* wp = current_window;
        wp->top_line = wp->dot_line = first_line(bp);
        wp->dot_offset = 0;
        // Forces a full redraw of the window and its mode line, since the lines were linked
        // without marking anything changed.
        wp->flags |= WIN_HARD | WIN_MODE;
        editor_idle_redisplay();
    }
}

void type_keys(const std::string& notation) {
    for (KeyCode key : parse_keys(notation)) kbd_enqueue(key);
    typed_pending = true;
}

void type_text(const std::string& text) {
    // Goes through unsigned char, so bytes from 0x80 become key codes 128 to 255 rather than
    // negative values.
    for (char c : text) kbd_enqueue(KeyCode(static_cast<unsigned char>(c)));
    typed_pending = true;
}

void type_command(const std::string& name) {
    type_keys("ESC x");
    type_text(name);
    type_keys("RET");
}

void press(const std::string& notation) {
    type_keys(notation);
    run_until_idle();
}

std::string buffer_text() {
    settle();
    return text_of(current_buffer);
}

std::string text_of(const Buffer* bp) {
    std::string out;
    for (const Line* lp = first_line(bp); lp != bp->header; lp = lp->next) {
        // The separator goes only between lines, so a buffer with no lines yields "" and no text
        // ends in '\n'.
        if (lp != first_line(bp)) out += '\n';
        out.append(reinterpret_cast<const char*>(line_text(lp)), size_t(lp->used));
    }
    return out;
}

int dot_line_number() {
    settle();
    return number_of(current_window->dot_line);
}
int dot_offset() {
    settle();
    return current_window->dot_offset;
}
bool has_mark() {
    settle();
    return current_window->mark_line != nullptr;
}
int mark_line_number() {
    settle();
    return number_of(current_window->mark_line);
}
int mark_offset() {
    settle();
    return current_window->mark_offset;
}

std::string screen_row(int row) {
    settle();
    std::string out;
    for (int c = 0; c < mem_term::COLS; ++c) out += mem_term::cell(row, c);
    return out;
}

std::string screen_dump() {
    std::string out;
    // Each screen_row call settles first, but only the first call can have keys left to run.
    for (int r = 0; r < mem_term::ROWS; ++r) out += screen_row(r) + '\n';
    return out;
}

int screen_attr(int row, int col) {
    settle();
    return mem_term::attr(row, col);
}

std::string echo_line() {
    settle();
    std::string row = screen_row(mem_term::ROWS - 1);
    // A blank row gives the empty string.
    size_t end = row.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : row.substr(0, end + 1);
}

std::string echo_when_keys_ran_out() {
    settle();
    std::string row = mem_term::echo_when_starved();
    size_t end = row.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : row.substr(0, end + 1);
}

int cursor_screen_row() {
    settle();
    return mem_term::out_row();
}
int cursor_screen_col() {
    settle();
    return mem_term::out_col();
}
int beep_count() {
    settle();
    return mem_term::beeps();
}
bool keys_ran_out() {
    settle();
    return mem_term::starved();
}
long terminal_output_count() {
    settle();
    return mem_term::output_count();
}
void reset_terminal_output_count() {
    mem_term::reset_output_count();
}

Line* append_line(Buffer* bp, const char* text, size_t length) {
    // A packed line of exactly length bytes; linking before the header makes it the last line.
    Line* lp = line_alloc_packed(int32_t(length));
    std::memcpy(line_text(lp), text, length);
    link_before(bp->header, lp);
    return lp;
}

Buffer* make_buffer(const char* name, const char* text) {
    Buffer* bp = find_buffer(name, true);
    if (*text == '\0') return bp;  // no lines, not one empty line
    for (const char* p = text;;) {
        const char* end = std::strchr(p, '\n');
        const std::string line = end ? std::string(p, size_t(end - p)) : std::string(p);
        // This file is shared with the benchmarks, which have no test
        // framework: a buffer a test cannot set up ends the test loudly.
        if (!buffer_add_line(bp, line.c_str())) {
            std::fprintf(stderr, "make_buffer: cannot add \"%s\" to %s\n", line.c_str(), name);
            std::abort();
        }
        if (!end) return bp;
        p = end + 1;
    }
}

int window_count() {
    settle();
    int n = 0;
    for (const Window* wp = window_list; wp; wp = wp->next) ++n;
    return n;
}

CommandFn binding_of(const char* map_name, const std::vector<KeyCode>& sequence) {
    // Each key is looked up in the current map, and the prefix map it names becomes the map for
    // the next key. Once a key names no prefix map, a further key returns null. For "C-x C-f", C-x
    // yields the prefix map and C-f the command.
    Keymap* map = map_name ? keymap_by_name(map_name) : top_map_of(current_buffer);
    CommandFn fn = nullptr;
    for (KeyCode key : sequence) {
        if (!map) return nullptr;
        KeyLookup found = lookup_key(map, key);
        fn = found.fn;
        map = found.prefix_map;
    }
    return fn;
}
