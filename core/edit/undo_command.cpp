// undo: reverses the last undoable change by the inverse command, found
// again by line number and offset.
#include "core/edit/undo_command.h"

#include "core/base/messages.h"
#include "core/edit/basic.h"
#include "core/edit/motion.h"
#include "core/edit/words.h"
#include "core/text/kill_buffer.h"
#include "core/text/line_edit.h"
#include "core/text/undo.h"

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
            ldelete(count, KILL_APPEND);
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
