// Drives the editor core through the in-memory terminal: a test starts the
// editor, queues keys in the printed key notation, runs the command loop
// until every key is used, and reads back the screen, the buffer text, dot,
// mark, the echo line and the beeps.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/base/command.h"

struct Buffer;
struct Line;

// Key notation: tokens separated by single blanks, each a key name as the
// editor prints it ("C-x", "ESC", "RET", "SPC", "TAB", "DEL", "Page-Up",
// "0200"), "M-x" for a key typed with Alt, or a single character.
std::vector<KeyCode> parse_keys(const std::string& notation);

// Starts the editor (start-up sequence, first pass with the crash check and
// version message). With text, the scratch buffer gets it (lines split at
// '\n'), unchanged, dot at the start, and the screen is redrawn.
void start_editor(const char* text = nullptr);
// Starts the editor as the program does with these command-line arguments
// (the program path first is supplied).
void start_editor_with_args(const std::vector<std::string>& args);
// The program path start_editor_with_args passes first (the editor's form);
// empty for the default c:\morvax\morvax-dos.exe.
extern std::string test_program_path;
// True once a command ended the program (the exit path has run).
bool editor_exited();
// Frees everything the editor holds and returns each module to its start
// state; start_editor does it first, and the tests' environment at the end.
void editor_reset();

// Queue keys; the loop runs them when the test next reads any result
// (buffer_text, echo_line, dot_offset, ...) or calls run_until_idle, so a
// prompt opened by one call can take the text queued by the next.
void type_keys(const std::string& notation);
void type_text(const std::string& text);  // each character as a typed key
// Queues ESC x, the name and RET.
void type_command(const std::string& name);
// Runs loop passes until no key is waiting; needed before reading the
// editor's globals directly after typing.
void run_until_idle();
// Types the keys and runs them at once, so the records can be read directly.
void press(const std::string& notation);

std::string buffer_text();              // current buffer, lines joined by '\n'
std::string text_of(const Buffer* bp);  // any buffer, lines joined by '\n'
int dot_line_number();                  // 1-based; one past the last on the header
int dot_offset();
bool has_mark();
int mark_line_number();
int mark_offset();

std::string screen_row(int row);    // the 80 characters of a screen row
std::string screen_dump();          // all rows, each followed by '\n'
int screen_attr(int row, int col);  // 0x07 normal, 0x70 reverse
std::string echo_line();            // the last row, trailing blanks removed
int cursor_screen_row();
int cursor_screen_col();
int beep_count();     // beeps since start_editor
bool keys_ran_out();  // a command asked for a key the test did not give
// The echo line as it stood when the keys ran out: what a waiting prompt
// showed; trailing blanks removed.
std::string echo_when_keys_ran_out();
long terminal_output_count();  // characters and operations sent to the terminal
void reset_terminal_output_count();

// Links a line of these bytes after the last line of bp, as a file read
// does: no read-only check, no touch mark, nothing to undo.
Line* append_line(Buffer* bp, const char* text, size_t length);
// A buffer of the given lines ('\n' between them; "" gives none), not shown
// anywhere.
Buffer* make_buffer(const char* name, const char* text);
int window_count();
// The command a key sequence reaches from the named map (null: the current
// buffer's top map); null for a prefix key. The map is looked up on each
// call: binding may replace it by a larger copy.
CommandFn binding_of(const char* map_name, const std::vector<KeyCode>& sequence);
