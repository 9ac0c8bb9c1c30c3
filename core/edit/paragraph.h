// Paragraphs: motion over them, killing them, filling them at the fill
// column, and the word-wrapping insertion of auto-fill mode.
//
// A line starts a paragraph when it is the buffer's first line, follows an
// empty line, or begins with a space or a tab; a paragraph ends before the
// next such line or at the end of the buffer.
#pragma once

#include <cstdint>

#include "core/base/command.h"

// The longest line filling makes, and the column beyond which auto-fill
// breaks lines; lasts until the program ends.
extern int16_t fill_column;
constexpr int16_t FILL_COLUMN_START = 70;
// Words up to this length fit the filler's word buffer; a longer one is
// kept whole after "Word too long!".
constexpr int32_t FILL_WORD_MAX = 255;

CommandStatus backward_paragraph(int flags, int16_t n);
CommandStatus forward_paragraph(int flags, int16_t n);
CommandStatus fill_paragraph(int flags, int16_t n);
CommandStatus kill_paragraph(int flags, int16_t n);
CommandStatus insert_with_wrap(int flags, int16_t n);
CommandStatus set_fill_column(int flags, int16_t n);

void paragraph_reset();
