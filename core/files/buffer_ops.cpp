// Emptying, deleting and showing whole buffers, and the routine listing
// buffers (dired, the buffer list) build their text with.
#include <cstdlib>
#include <cstring>

#include "core/files/buffer_ops.h"

#include "core/base/memory.h"
#include "core/command/echo.h"
#include "core/display/window_cmds.h"
#include "core/files/file_check.h"
#include "core/files/file_io.h"
#include "core/files/host.h"
#include "core/files/inc_log.h"
#include "core/text/buffers.h"
#include "core/text/line_edit.h"
#include "core/text/line_number.h"
#include "core/text/undo.h"

namespace {

// clear_buffer drops these flags together with BUF_CHANGED. Every other flag survives emptying.
constexpr uint16_t BUF_CLEARED_STATE =
    BUF_LOG_PENDING | BUF_READONLY | BUF_CHDIR_FAILED | BUF_LOGGED | BUF_NEW_FILE;

// Walks the links by address, so removing the head of the list needs no special case. A buffer
// that is not in the list leaves the list unchanged.
void unlink_buffer(Buffer* bp) {
    Buffer** link = &buffer_list;
    while (*link && *link != bp) link = &(*link)->next;
    if (*link) *link = bp->next;
}

// A deleted buffer's incremental log goes with it, and the list of logs
// forgets it.
void remove_log(const char* log_name) {
    // Nothing is done when the buffer has no log name or its log file is absent.
    if (!log_name[0] || !fio_exists(log_name)) return;
    host_remove(log_name);
    rewrite_log_list();
}

}  // namespace

CommandStatus clear_buffer(Buffer* bp) {
    // A changed buffer is emptied only on a yes. A no or an abort is returned with the buffer
    // untouched.
    if (bp->flags & BUF_CHANGED) {
        CommandStatus answer = ask_yes_or_no("Buffer modified; kill anyway");
        if (answer != STATUS_TRUE) return answer;
    }
    bp->flags &= uint16_t(~BUF_CHANGED);
    Line* header = bp->header;
    while (header->next != header) line_free(header->next);
    bp->dot_line = header;
    header->flags = 0;
    bp->dot_offset = 0;
    bp->mark_line = nullptr;
    bp->mark_offset = 0;
    bp->file_time = FileStamp{};
    bp->flags &= uint16_t(~BUF_CLEARED_STATE);
    undo_clear(bp);
    for (Window* wp = window_list; wp; wp = wp->next)
        if (wp->buffer == bp) wp->flags |= WIN_HARD | WIN_MODE;
    return STATUS_TRUE;
}

CommandStatus delete_buffer(Buffer* bp) {
    // A buffer can name itself as its alternate (switch-to-buffer's default).
    Buffer* inherited = bp->alt_buffer != bp ? bp->alt_buffer : nullptr;
    // The replacement is, in order: the alternate; otherwise the first other buffer in the list;
    // otherwise a newly found *scratch*. Only a lone *scratch* is refused.
    Buffer* replacement = inherited;
    if (!replacement) replacement = bp == buffer_list ? bp->next : buffer_list;
    if (!replacement) {
        if (std::strcmp(bp->name, "*scratch*") == 0) {
            echo_message("No other buffers.");
            return STATUS_FALSE;
        }
        replacement = find_buffer("*scratch*", true);
        if (!replacement) return STATUS_FALSE;
    }
    if (clear_buffer(bp) != STATUS_TRUE) return STATUS_TRUE;  // the user kept it

    for (Window* wp = window_list; wp; wp = wp->next) {
        if (wp->buffer != bp) continue;
        // The replacement's own alternate is saved and restored around display_buffer, so showing
        // it in bp's windows does not change it.
        Buffer* alt = replacement->alt_buffer;
        display_buffer(replacement, wp, WIN_FORCE | WIN_HARD | WIN_MODE);
        replacement->alt_buffer = alt;
    }
    // The replacement must be selected before bp's header is disposed.
    if (current_buffer == bp) select_window(current_window);  // it shows the replacement now
    line_dispose(bp->header);
    bp->header = nullptr;
    unlink_buffer(bp);
    // Buffers whose alternate was bp take bp's alternate instead. A buffer that would become its
    // own alternate gets null.
    for (Buffer* other = buffer_list; other; other = other->next)
        if (other->alt_buffer == bp) other->alt_buffer = inherited == other ? nullptr : inherited;
    mem_release(bp->name);
    bp->name = nullptr;
    remove_log(bp->log_name);
    undo_clear(bp);
    mem_release(bp);
    line_number_forget();
    // editor_run_command sees this flag and rebuilds the buffer listings.
    cmd_flags |= CFLAG_BUFKILL;
    return STATUS_TRUE;
}

Line* buffer_add_line(Buffer* bp, const char* text) {
    // A read-only buffer refuses with a beep. So does a buffer that file_edit_check rejects.
    if (bp->flags & BUF_READONLY) {
        echo_beep();
        return nullptr;
    }
    if (!file_edit_check(bp)) return nullptr;
    // The undo history is cleared before the line is linked in.
    undo_clear(bp);
    size_t length = std::strlen(text);
    Line* lp = line_alloc(int32_t(length));
    if (!lp) return nullptr;
    std::memcpy(line_text(lp), text, length);
    Line* header = bp->header;
    link_before(header, lp);
    line_number_inserted(bp, lp);
    return lp;
}

// A window already showing bp is only forced to redraw. Otherwise a pop-up window shows it, and
// the current window is not changed.
Window* reveal_buffer(Buffer* bp) {
    for (Window* wp = window_list; wp; wp = wp->next) {
        if (wp->buffer == bp) {
            wp->flags |= WIN_FORCE | WIN_HARD;
            return wp;
        }
    }
    Window* wp = pop_up_window();
    if (!wp) return nullptr;
    display_buffer(bp, wp, WIN_HARD);
    return wp;
}

bool reveal_buffer_at_top(Buffer* bp) {
    // Point moves to the first line, both in the buffer and in every window showing it.
    bp->dot_line = first_line(bp);
    bp->dot_offset = 0;
    for (Window* wp = window_list; wp; wp = wp->next) {
        if (wp->buffer != bp) continue;
        wp->dot_line = first_line(bp);
        wp->dot_offset = 0;
        wp->flags |= WIN_HARD;
    }
    return reveal_buffer(bp) != nullptr;
}
