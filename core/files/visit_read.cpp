// Reading a file into the current buffer: at dot (inserting) or as the
// buffer's whole text (loading).
//
// The file's lines are linked into the ring in one pass, each a packed
// record of its exact length, so a file of millions of lines costs one
// allocation and one copy per line and no walks over the ring.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/command/echo.h"
#include "core/display/display_build.h"
#include "core/display/terminal.h"
#include "core/files/buffer_ops.h"
#include "core/files/file_io.h"
#include "core/files/host.h"
#include "core/files/inc_log.h"
#include "core/files/log_names.h"
#include "core/files/visit.h"
#include "core/text/buffers.h"
#include "core/text/line_edit.h"
#include "core/text/line_number.h"
#include "core/text/undo.h"

namespace {

struct ReadResult {
    int status;     // FS_EOF at a good end, else FS_ERROR
    int64_t count;  // lines ended by a line end
    bool any_line;  // at least one line was linked in
};

// Links every line of the open file before `at`, in file order. Each line
// is a packed record of exactly its length, taken right after the one
// before, so the chain is built in place and closed onto `at` once.
ReadResult link_file_lines(Line* at, bool inserting) {
    ReadResult r{FS_ERROR, 0, false};
    Line* last = at->prev;
    for (;;) {
        const unsigned char* text = nullptr;
        int32_t length = 0;
        // The line stays in the file layer's storage: copied once, into its record.
        int status = fio_read_line_view(&text, &length);
        if (status != FS_OK && status != FS_EOF) break;
        Line* lp = line_alloc_packed(length);
        if (!lp) break;
        if (length > 0) std::memcpy(line_text(lp), text, size_t(length));
        if (inserting) lp->flags |= LINE_TOUCHED;
        lp->prev = last;
        last->next = lp;
        last = lp;
        r.any_line = true;
        if (status == FS_EOF) {
            r.status = FS_EOF;
            break;
        }
        ++r.count;
    }
    last->next = at;
    at->prev = last;
    return r;
}

void clear_touched_unless_inserting(Line* lp, bool inserting) {
    if (!inserting) lp->flags &= uint8_t(~LINE_TOUCHED);
}

// Joins the lines read into the split dot line: the file's text ends up
// between dot (its start) and the mark (its end).
void splice(Line* before, int32_t offset, bool any_line, bool inserting) {
    Window* wp = current_window;
    if (any_line) {
        Line* last = wp->dot_line->prev;
        wp->mark_line = last;
        wp->mark_offset = last->used;
        wp->dot_line = last;
        wp->dot_offset = 0;
        join_line();
        clear_touched_unless_inserting(wp->dot_line, inserting);
    }
    wp->dot_line = before;
    wp->dot_offset = 0;
    if (!any_line && before->next == current_buffer->header) {
        // The split made the only line of an empty buffer: take it away.
        line_free(before);
        line_number_forget();
        return;
    }
    join_line();
    clear_touched_unless_inserting(wp->dot_line, inserting);
    wp->dot_offset = offset;
}

CommandStatus finish(CommandStatus status) {
    for (Window* wp = window_list; wp; wp = wp->next)
        if (wp->buffer == current_buffer) wp->flags |= WIN_EDIT | WIN_MODE;
    cmd_flags |= CFLAG_BUFREAD;
    return status;
}

}  // namespace

CommandStatus buffer_read_file(const char* name, ReadMode mode) {
    BusyCursor busy;
    const bool inserting = mode == READ_INSERT;
    // The name the buffer visits once the file is read.
    const char* adopt_name = inserting ? nullptr : name;
    Buffer* bp = current_buffer;
    // The split and joins below would be refused half-way; refuse first.
    if (bp->flags & BUF_READONLY) {
        echo_beep();
        return STATUS_FALSE;
    }
    // Positions the undo record keeps would shift under the new lines.
    if (!adopt_name) undo_clear(bp);
    if (file_changed_on_disk(bp)) {
        char question[FILE_NAME_SIZE + 48];
        std::snprintf(question, sizeof question, "%s %s", bp->file_name,
                      "changed on disk; continue insert");
        CommandStatus answer = ask_yes_or_no(question);
        if (answer != STATUS_TRUE)
            return finish(answer == STATUS_ABORT ? STATUS_ABORT : STATUS_FALSE);
    }
    if (adopt_name && adopt_name != bp->file_name)
        std::snprintf(bp->file_name, sizeof bp->file_name, "%s", adopt_name);
    if (adopt_name) bp->flags &= uint16_t(~BUF_NEW_FILE);

    int opened = fio_open_read(name);
    if (opened == FS_NOT_FOUND) {
        echo_message(adopt_name ? "(New file)" : "(File not found)");
        // Whatever appears at that name before the first save is someone
        // else's (file_check.cpp); a link already there is the user's way
        // to a file still to be made.
        char target[FILE_NAME_SIZE];
        if (adopt_name && !host_link_target(bp->file_name, target, sizeof target))
            bp->flags |= BUF_NEW_FILE;
        return finish(STATUS_TRUE);
    }
    if (opened != FS_OK) {
        // It exists but cannot be read: an empty buffer saved over it would
        // destroy it.
        if (adopt_name) bp->flags |= BUF_READONLY;
        return finish(STATUS_FALSE);
    }

    Window* wp = current_window;
    int32_t offset = wp->dot_offset;
    const uint16_t flags_before = bp->flags;
    if (!split_line()) {
        fio_close();
        return finish(STATUS_FALSE);
    }
    Line* before = wp->dot_line->prev;
    clear_touched_unless_inserting(before, inserting);
    clear_touched_unless_inserting(wp->dot_line, inserting);

    ReadResult r = link_file_lines(wp->dot_line, inserting);
    line_number_forget();
    fio_close();
    if (r.status == FS_EOF) {
        if (r.count == 1)
            echo_message("(Read 1 line)");
        else
            echo_message("(Read %ld lines)", r.count);
    }
    splice(before, offset, r.any_line, inserting);

    bp->flags |= BUF_CHANGED | BUF_LOG_PENDING;
    // Nothing came in: the text is as it was, and so is its state.
    if (!r.any_line) bp->flags = flags_before;
    if (adopt_name) {
        bp->flags |= BUF_BACKUP_DUE;
        // Part of the file is missing: a save would cut the real file short.
        if (r.status != FS_EOF) bp->flags |= BUF_READONLY;
    }
    return finish(r.status == FS_EOF ? STATUS_TRUE : STATUS_FALSE);
}

CommandStatus buffer_load_file(const char* name, ReadMode mode) {
    Buffer* bp = current_buffer;
    if (clear_buffer(bp) != STATUS_TRUE) return STATUS_TRUE;
    // The name may live in a static area that the read overwrites.
    char path[FILE_NAME_SIZE];
    std::snprintf(path, sizeof path, "%s", name);
    CommandStatus status = buffer_read_file(path, mode);
    bp->flags &= uint16_t(~(BUF_CHANGED | BUF_LOG_PENDING | BUF_LOGGED));
    bp->file_time = FileStamp{};
    file_mtime(path, &bp->file_time);
    for (Window* wp = window_list; wp; wp = wp->next) {
        if (wp->buffer != bp) continue;
        wp->top_line = wp->dot_line = first_line(bp);
        wp->dot_offset = 0;
        wp->mark_line = nullptr;
        wp->mark_offset = 0;
    }
    if (mode != READ_RELOAD) {
        // The file's own log, whichever name it has (log_names.h).
        bp->log_name[0] = '\0';
        char log[FILE_NAME_SIZE];
        if (find_file_log(path, log, sizeof log))
            echo_message("Incremental save file found; consider revert-to...");
    }
    return status;
}
