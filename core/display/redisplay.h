// Redisplay: draws the windows into a virtual screen, compares it with the
// physical screen (what the terminal shows) and sends only the differences.
#pragma once

#include <cstdint>

#include "core/base/command.h"

extern bool screen_garbled;
extern bool show_touched_lines;

void screen_init();
void screen_tidy();
void redisplay();
void mark_windows(uint16_t flags);

CommandStatus toggle_show_touched_lines(int flags, int16_t n);

// Display column after the first `offset` characters of a line: a tab goes to
// the next multiple of 8, a control character takes two columns.
struct Line;
int32_t display_column(const Line* lp, int32_t offset);
