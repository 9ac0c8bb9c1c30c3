// Insertion, deletion and small commands around dot, with the column and
// indentation routines other commands use.
#pragma once

#include "core/base/command.h"
#include "core/text/records.h"

// The common guard of text-changing commands: a read-only buffer beeps and
// fails, then the changed-on-disk check may refuse.
bool edit_allowed();

int32_t current_column();             // from 1
int32_t line_indent(const Line* lp);  // from 0
bool insert_indent(int32_t n);

CommandStatus c_indent_on(int flags, int16_t n);
CommandStatus c_indent_off(int flags, int16_t n);
CommandStatus what_cursor_position(int flags, int16_t n);
CommandStatus what_line(int flags, int16_t n);
CommandStatus transpose_chars(int flags, int16_t n);
CommandStatus open_line(int flags, int16_t n);
CommandStatus newline(int flags, int16_t n);
CommandStatus delete_blank_lines(int flags, int16_t n);
CommandStatus just_one_space(int flags, int16_t n);
CommandStatus delete_horizontal_space(int flags, int16_t n);
CommandStatus newline_and_indent(int flags, int16_t n);
CommandStatus delete_char(int flags, int16_t n);
CommandStatus delete_backward_char(int flags, int16_t n);
CommandStatus kill_line(int flags, int16_t n);
CommandStatus hard_tab(int flags, int16_t n);
// The TAB key: inserts a tab as self-insert-command would.
CommandStatus tab_command(int flags, int16_t n);
