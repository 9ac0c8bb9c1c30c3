/*
 * Holds the global buffer and window lists and the current window and buffer, plus helpers built
 * on them. note_change flags the current buffer as changed and marks every window showing it for
 * redraw. compute_region measures the text between dot and mark. edinit builds a scratch buffer in
 * one window, and text_reset frees every window and buffer before releasing the line-number memo,
 * link table and line store.
 */
#include "core/text/records.h"

#include <cstdlib>

#include "core/base/memory.h"
#include "core/base/command.h"
#include "core/base/messages.h"
#include "core/base/screen.h"
#include "core/text/buffers.h"
#include "core/text/line_number.h"
#include "core/text/line_links.h"
#include "core/text/line_store.h"
#include "core/text/modes.h"

Buffer* buffer_list = nullptr;
Buffer* current_buffer = nullptr;
Window* window_list = nullptr;
Window* current_window = nullptr;

int16_t default_mode_count = 0;
const MapName* default_modes[MAX_MODES] = {&map_names[MAP_MAIN], nullptr, nullptr, nullptr};
uint8_t default_flags = 0;

// BUF_CHANGED and CFLAG_BUFSTATE are raised only on the buffer's first change, while
// BUF_LOG_PENDING is set on every call; windows other than the current one showing this buffer
// also get WIN_HARD.
void note_change(uint16_t window_flags) {
    if (!(current_buffer->flags & BUF_CHANGED)) {
        current_buffer->flags |= BUF_CHANGED;
        cmd_flags |= CFLAG_BUFSTATE;
    }
    current_buffer->flags |= BUF_LOG_PENDING;
    for (Window* wp = window_list; wp; wp = wp->next) {
        if (wp->buffer != current_buffer) continue;
        wp->flags |= window_flags | WIN_MODE;
        if (wp != current_window) wp->flags |= WIN_HARD;
    }
}

bool compute_region(Region* r) {
    Window* wp = current_window;
    Line* dot = wp->dot_line;
    if (!wp->mark_line) {
        echo_message("No mark set in this window");
        return false;
    }
    if (wp->mark_line == dot) {
        r->line = dot;
        if (wp->dot_offset < wp->mark_offset) {
            r->offset = wp->dot_offset;
            r->size = wp->mark_offset - wp->dot_offset;
        } else {
            r->offset = wp->mark_offset;
            r->size = wp->dot_offset - wp->mark_offset;
        }
        return true;
    }
    // Search both ways at once, so a region near dot is found quickly.
    Line* header = current_buffer->header;
    Line* fwd = dot;
    Line* bwd = dot;
    // fsize counts from dot to the end of its line plus one for the line end, and bsize counts
    // from the line start to dot; with a 10-character line and dot at 4, fsize is 7, so a mark at
    // offset 2 on the next line gives a size of 9.
    int64_t fsize = int64_t(dot->used) - wp->dot_offset + 1;
    int64_t bsize = wp->dot_offset;
    while (fwd->next != header || bwd->prev != header) {
        if (fwd->next != header) {
            fwd = fwd->next;
            if (fwd == wp->mark_line) {
                r->line = dot;
                r->offset = wp->dot_offset;
                r->size = int32_t(fsize + wp->mark_offset);
                return true;
            }
            fsize += fwd->used + 1;
        }
        if (bwd->prev != header) {
            bwd = bwd->prev;
            // bsize takes in bwd's length and line end before the test, so subtracting mark_offset
            // leaves mark to dot: dot at 3, mark at 1 on a 5-character previous line gives 3 + 6 -
            // 1 = 8.
            bsize += bwd->used + 1;
            if (bwd == wp->mark_line) {
                r->line = bwd;
                r->offset = wp->mark_offset;
                r->size = int32_t(bsize - wp->mark_offset);
                return true;
            }
        }
    }
    echo_message("Bug: lost mark");
    return false;
}

void edinit() {
    buffer_list = nullptr;
    Buffer* bp = find_buffer("*scratch*", true);
    // The window is zeroed, so it starts with no mark and compute_region refuses until one is set.
    auto* wp = static_cast<Window*>(mem_calloc(1, sizeof(Window)));
    if (!bp || !wp) fatal_error("edinit");
    window_list = wp;
    wp->buffer = bp;
    select_window(wp);
    wp->top_line = wp->dot_line = bp->header;
    wp->rows = int16_t(screen_rows - 2);
    wp->flags = WIN_HARD | WIN_MODE;
    bp->window_count = 1;
}

void select_window(Window* wp) {
    current_window = wp;
    current_buffer = wp->buffer;
}

void text_reset() {
    while (window_list) {
        Window* next = window_list->next;
        mem_release(window_list);
        window_list = next;
    }
    while (buffer_list) {
        Buffer* next = buffer_list->next;
        free_buffer_storage(buffer_list);
        buffer_list = next;
    }
    current_window = nullptr;
    current_buffer = nullptr;
    // These run after the lists are freed because the link table and store chunks are released
    // only once nothing live remains in them.
    line_number_forget();
    line_links_release();
    line_store_release_chunks();  // kept while a macro still holds lines
}
