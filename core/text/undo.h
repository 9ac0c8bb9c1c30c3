// One-step undo per buffer: a record of the last undoable change, kept by
// position (line number and offset) and reversed by the inverse operation.
#pragma once

#include <cstdint>

#include "core/base/command.h"

#include "core/text/records.h"

constexpr int16_t UNDO_INSERT = 1;
constexpr int16_t UNDO_UPCASE_WORD = 2;
constexpr int16_t UNDO_DOWNCASE_WORD = 3;
constexpr int16_t UNDO_TRANSPOSE = 4;

struct UndoRecord {
    int16_t kind;         // UNDO_*
    int32_t line_number;  // 1 for the first text line; the header counts one past the last
    int32_t offset;       // dot offset when the change began
    int32_t count;        // characters inserted or words changed; 0 for a transposition
};

void undo_clear(Buffer* bp);
void undo_note(int16_t kind, int32_t count);
