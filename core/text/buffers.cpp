/*
 * Keeps the program-wide buffer list: it looks names up, creates buffers at the list's front,
 * moves a window onto a buffer, frees a buffer's storage and counts its characters. A buffer's dot
 * and mark live in each window that shows it, and also in the buffer record for when no window
 * does; display_buffer copies them between the two. A new buffer starts from the default flags and
 * modes and holds only its header line, which anchors the line ring and stands for the end of the
 * text.
 */
#include "core/text/buffers.h"

#include <cstdlib>
#include <cstring>

#include "core/base/memory.h"
#include "core/base/messages.h"
#include "core/text/line_edit.h"
#include "core/text/line_number.h"
#include "core/text/modes.h"
#include "core/text/undo.h"

Buffer* find_buffer(const char* name, bool create) {
    for (Buffer* bp = buffer_list; bp; bp = bp->next)
        if (std::strcmp(bp->name, name) == 0) return bp;
    if (!create) return nullptr;
    // Zero-filled, so every field not set below, the mark among them, starts empty.
    auto* bp = static_cast<Buffer*>(mem_calloc(1, sizeof(Buffer)));
    if (!bp) {
        report_no_memory(int64_t(sizeof(Buffer)));
        return nullptr;
    }
    size_t length = std::strlen(name);
    bp->name = static_cast<char*>(mem_alloc(length + 1));
    if (!bp->name) {
        report_no_memory(int64_t(length + 1));
        mem_release(bp);
        return nullptr;
    }
    std::memcpy(bp->name, name, length + 1);
    Line* header = line_alloc(0);
    if (!header) {
        mem_release(bp->name);
        mem_release(bp);
        return nullptr;
    }
    ring_init(header);
    bp->header = bp->dot_line = header;
    bp->flags = default_flags;
    bp->mode_count = default_mode_count;
    // Slots 0 through default_mode_count are copied, inclusive; modes are counted from 1, as
    // cmode_by_extension scans 1..mode_count.
    for (int i = 0; i <= default_mode_count; ++i) bp->modes[i] = default_modes[i];
    bp->next = buffer_list;
    buffer_list = bp;
    return bp;
}

bool display_buffer(Buffer* bp, Window* wp, uint16_t window_flags) {
    // Already shown: nothing is saved or reloaded and window_count stays as it is; only the flags
    // are added.
    if (wp->buffer == bp) {
        wp->flags |= window_flags;
        return true;
    }
    Buffer* old = wp->buffer;
    if (old) {
        --old->window_count;
        old->dot_line = wp->dot_line;
        old->dot_offset = wp->dot_offset;
        old->mark_line = wp->mark_line;
        old->mark_offset = wp->mark_offset;
    }
    wp->buffer = bp;
    wp->dot_line = bp->dot_line;
    wp->dot_offset = bp->dot_offset;
    wp->mark_line = bp->mark_line;
    wp->mark_offset = bp->mark_offset;
    // Whatever the window showed before is no place to start from; redisplay
    // reframes around dot.
    wp->top_line = bp->header;
    // The window's previous buffer becomes bp's alternate, or null when the window showed nothing.
    bp->alt_buffer = old;
    ++bp->window_count;
    wp->flags |= window_flags | WIN_MODE;
    return true;
}

void free_buffer_storage(Buffer* bp) {
    Line* header = bp->header;
    // The next link is read before each line is disposed, since a disposed record can't be
    // followed.
    for (Line* lp = header->next; lp != header;) {
        Line* next = lp->next;
        line_dispose(lp);
        lp = next;
    }
    line_dispose(header);
    line_number_forget();
    undo_clear(bp);
    mem_release(bp->name);
    mem_release(bp);
}

int64_t buffer_size(const Buffer* bp) {
    if (buffer_is_empty(bp)) return 0;
    // Lines of 3 and 0 characters give -1 + 4 + 1 = 4: three characters and one line end.
    int64_t size = -1;  // no line end after the last line
    for (const Line* lp = first_line(bp); lp != bp->header; lp = lp->next) size += lp->used + 1;
    return size;
}
