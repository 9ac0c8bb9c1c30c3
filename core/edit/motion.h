// Motion commands: characters, lines, screens, buffer ends, the mark and
// line numbers.
#pragma once

#include "core/base/command.h"

extern int32_t goal_column;

CommandStatus beginning_of_line(int flags, int16_t n);
CommandStatus end_of_line(int flags, int16_t n);
CommandStatus backward_char(int flags, int16_t n);
CommandStatus forward_char(int flags, int16_t n);
CommandStatus beginning_of_buffer(int flags, int16_t n);
CommandStatus end_of_buffer(int flags, int16_t n);
CommandStatus next_line(int flags, int16_t n);
CommandStatus previous_line(int flags, int16_t n);
CommandStatus scroll_up(int flags, int16_t n);
CommandStatus scroll_down(int flags, int16_t n);
CommandStatus scroll_one_line_up(int flags, int16_t n);
CommandStatus scroll_one_line_down(int flags, int16_t n);
CommandStatus scroll_other_window(int flags, int16_t n);
CommandStatus set_mark_command(int flags, int16_t n);
CommandStatus exchange_point_and_mark(int flags, int16_t n);
CommandStatus goto_line(int flags, int16_t n);

// Moves dot of current_window to the start of line number `number` (32-bit;
// > 0 from the first line, <= 0 back from the last), as goto-line does.
void goto_line_number(int32_t number);
