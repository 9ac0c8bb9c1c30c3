#include "core/text/undo.h"

#include <cstdlib>

#include "core/command/echo.h"
#include "core/edit/basic.h"
#include "core/edit/motion.h"
#include "core/edit/words.h"
#include "core/text/kill_buffer.h"
#include "core/text/line_edit.h"
#include "core/text/line_number.h"

void undo_clear(Buffer* bp) {
    std::free(bp->undo_record);
    bp->undo_record = nullptr;
}

void undo_note(int16_t kind, int32_t count) {
    UndoRecord*& record = current_buffer->undo_record;
    if (!record) {
        record = static_cast<UndoRecord*>(std::calloc(1, sizeof(UndoRecord)));
        if (!record) {
            report_no_memory(int64_t(sizeof(UndoRecord)));
            return;
        }
    }
    record->kind = kind;
    record->line_number = line_number_of(current_buffer, current_window->dot_line);
    record->offset = current_window->dot_offset;
    record->count = count;
}

CommandStatus undo_last_undoable(int, int16_t) {
    UndoRecord* record = current_buffer->undo_record;
    if (!record) {
        echo_message("Nothing to Undo.");
        return STATUS_TRUE;
    }
    goto_line_number(record->line_number);
    // The text may have changed since the record was made: stay inside the line.
    Line* lp = current_window->dot_line;
    int32_t used = lp == current_buffer->header ? 0 : lp->used;
    int32_t offset = record->offset;
    if (offset > used) offset = used;
    if (offset < 0) offset = 0;
    current_window->dot_offset = offset;
    current_window->flags |= WIN_MOVE | WIN_EDIT;
    int32_t count = record->count;
    switch (record->kind) {
    case UNDO_INSERT:
        undo_clear(current_buffer);
        kill_clear();
        ldelete(count, 1);
        break;
    case UNDO_UPCASE_WORD:
        undo_clear(current_buffer);
        downcase_word(ARG_INTERNAL, saturate_count(count));
        break;
    case UNDO_DOWNCASE_WORD:
        undo_clear(current_buffer);
        upcase_word(ARG_INTERNAL, saturate_count(count));
        break;
    case UNDO_TRANSPOSE:
        transpose_chars(ARG_INTERNAL, 0);
        undo_clear(current_buffer);
        break;
    }
    return STATUS_TRUE;
}
