/*
 * Keeps one undo record per buffer: undo_clear frees it, and undo_note overwrites it with the
 * latest change's kind and count and current_window's dot, stored as a line number and offset.
 */
#include "core/text/undo.h"

#include <cstdlib>

#include "core/base/memory.h"
#include "core/base/messages.h"
#include "core/text/line_edit.h"
#include "core/text/line_number.h"

void undo_clear(Buffer* bp) {
    mem_release(bp->undo_record);
    bp->undo_record = nullptr;
}

void undo_note(int16_t kind, int32_t count) {
    UndoRecord*& record = current_buffer->undo_record;
    if (!record) {
        // Allocated zeroed on the first note; when that fails, the change goes unrecorded after
        // the message.
        record = static_cast<UndoRecord*>(mem_calloc(1, sizeof(UndoRecord)));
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
