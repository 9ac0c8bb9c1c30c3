// Directory listings in read-only buffers (dired and the %-files listing of
// file-name completion), and visiting the file named under the cursor. The
// recovery list of %-crash-check uses the same keys: there each line is a
// whole path, and visiting it recovers the file's incremental log.
#include "core/files/dired.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/base/memory.h"
#include "core/command/bind.h"
#include "core/command/echo.h"
#include "core/command/keymap.h"
#include "core/command/queue_reply.h"
#include "core/display/terminal.h"
#include "core/files/buffer_ops.h"
#include "core/files/file_list.h"
#include "core/files/file_names.h"
#include "core/files/host.h"
#include "core/files/inc_log.h"
#include "core/files/visit.h"
#include "core/files/visit_steps.h"
#include "core/text/buffers.h"

namespace {

// Each name fills a 16-column cell: a blank, then the name padded to 15. A longer name widens its
// own cell.
constexpr int CELL_WIDTH = 16;

// The line being built while the directory search reports names.
struct Listing {
    // Lines are appended to this buffer through buffer_add_line.
    Buffer* buffer;
    char* text;  // room for `cells` cells of the longest name
    int length;
    int cells;  // cells in text
    // Set to screen_cols / CELL_WIDTH and raised to 1, so an 80-column screen holds 5 cells per
    // line.
    int per_line;
    // Counts every name the search reports, "." and ".." included, since the count comes before
    // they are skipped.
    int found;
};

// A full line loses its trailing padding. The last, partial line is written untrimmed.
void add_text_line(Listing& l, bool trim) {
    if (trim)
        while (l.length > 0 && l.text[l.length - 1] == ' ') --l.length;
    l.text[l.length] = '\0';
    buffer_add_line(l.buffer, l.text);
    l.length = 0;
    l.cells = 0;
}

// Drops the directory part, skips "." and "..", formats the cell, folds its case, and appends it
// to the line. When the line holds per_line cells, it is flushed.
void add_cell(const char* name, void* context) {
    auto& l = *static_cast<Listing*>(context);
    ++l.found;
    const char* slash = std::strrchr(name, '\\');
    if (slash) name = slash + 1;
    if (name[0] == '.' && (name[1] == '\0' || name[1] == '.')) return;
    char cell[PATH_SIZE + 2];
    int n = std::snprintf(cell, sizeof cell, " %-*s", CELL_WIDTH - 1, name);
    // snprintf returns the length it wanted. This clips it to what was written, so memcpy never
    // reads past the cell.
    if (n >= int(sizeof cell)) n = int(sizeof cell) - 1;
    fold_name(cell);
    std::memcpy(l.text + l.length, cell, size_t(n));
    l.length += n;
    if (++l.cells == l.per_line) add_text_line(l, true);
}

bool is_blank(int c) {
    return c == ' ' || c == '\t';
}

// Every window showing bp starts at its first line.
void show_from_top(Buffer* bp) {
    // The mark is cleared in the buffer and in every window showing it, since the old lines are
    // gone.
    bp->dot_line = first_line(bp);
    bp->dot_offset = 0;
    bp->mark_line = nullptr;
    for (Window* wp = window_list; wp; wp = wp->next) {
        if (wp->buffer != bp) continue;
        wp->top_line = wp->dot_line = first_line(bp);
        wp->dot_offset = 0;
        wp->mark_line = nullptr;
        wp->flags |= WIN_HARD | WIN_MODE;
    }
}

// Puts the dired mode first, makes the buffer read-only and clears the recovery-list flag. When
// the dired map is missing, the main map is used and the result is false.
bool make_listing_buffer(Buffer* bp) {
    const MapName* dired_map = map_by_name("dired");
    if (!dired_map) {
        bp->modes[0] = &map_names[MAP_MAIN];
        echo_message("Could not find mode: %s", "dired");
        return false;
    }
    bp->modes[0] = dired_map;
    bp->mode_count = 0;
    bp->flags |= BUF_READONLY;
    bp->flags &= uint16_t(~BUF_RECOVERY_LIST);
    return true;
}

// The file is loaded only when the buffer has no file name yet, so a buffer already visiting the
// file is just shown and selected.
Buffer* visit_path(const char* path) {
    Buffer* bp = buffer_for_file(path);
    if (!bp) return nullptr;
    Window* wp = reveal_buffer(bp);
    if (!wp) return nullptr;
    select_window(wp);
    if (!bp->file_name[0]) load_visited_file(bp, path);
    return bp;
}

}  // namespace

void list_directory(Buffer* bp, const char* path) {
    char pattern[PATH_SIZE + 4];
    size_t length = std::strlen(path);
    // "*.*" is added to a path without '*', and to a path ending in a '*' not preceded by '.'. So
    // "c:\d\" becomes "c:\d\*.*" and "c:\d\a*" becomes "c:\d\a**.*", while "c:\d\*.c" and
    // "c:\d\a.*" stay as they are.
    bool star = std::strchr(path, '*') != nullptr;
    bool bare_star =
        length > 0 && path[length - 1] == '*' && (length < 2 || path[length - 2] != '.');
    std::snprintf(pattern, sizeof pattern, "%s%s", path, !star || bare_star ? "*.*" : "");
    Listing l{bp, nullptr, 0, 0, screen_cols / CELL_WIDTH, 0};
    if (l.per_line < 1) l.per_line = 1;
    // Each cell copies at most sizeof cell - 1, that is PATH_SIZE + 1 characters. So per_line
    // cells plus the terminating NUL always fit.
    long room = long(l.per_line) * (PATH_SIZE + 2) + 1;
    l.text = static_cast<char*>(mem_alloc(size_t(room)));
    if (!l.text) {
        report_no_memory(room);
        return;
    }
    list_files(pattern, add_cell, &l);
    if (l.cells > 0) add_text_line(l, false);
    mem_release(l.text);
    // The count includes the "." and ".." entries that were not listed.
    echo_message("%d files found", l.found);
}

// %-files: the listing that SPC or TAB in a file prompt asks for; the
// pattern follows the command name in the key queue.
CommandStatus files_command(int, int16_t) {
    // The reply is read from the key queue, not from the user.
    char pattern[252];
    if (!read_queued_word(pattern, sizeof pattern)) return STATUS_FALSE;
    fold_name(pattern);
    char name[FILE_NAME_SIZE];
    // The buffer is named after the pattern, with "*.*" added when the pattern has no star. This
    // matches the name the pattern lists under.
    std::snprintf(name, sizeof name, "%s%s", pattern, std::strchr(pattern, '*') ? "" : "*.*");
    Buffer* bp = find_buffer(name, true);
    if (!bp) {
        echo_message("Could not create buffer");
        return STATUS_FALSE;
    }
    if (clear_buffer(bp) != STATUS_TRUE) return STATUS_FALSE;
    list_directory(bp, pattern);
    show_from_top(bp);
    const char* slash = std::strrchr(pattern, '\\');
    // file_name keeps only the pattern's directory with its backslash, so "c:\d\x*" gives "c:\d\".
    // A pattern without a backslash gives an empty name, and names under the cursor stay relative.
    int dir_length = slash ? int(slash - pattern) + 1 : 0;
    std::snprintf(bp->file_name, sizeof bp->file_name, "%.*s", dir_length, pattern);
    if (!make_listing_buffer(bp)) return STATUS_FALSE;
    return status_of(reveal_buffer(bp) != nullptr);
}

Buffer* make_dired_buffer(const char* name) {
    const char* expanded = expand_file_name(name);
    if (!expanded) {
        echo_message("Bad directory name");
        return nullptr;
    }
    char full[PATH_SIZE];
    std::snprintf(full, sizeof full, "%s", expanded);
    fold_name(full);
    size_t length = std::strlen(full);
    // A directory is named with its backslash; a pattern as it stands, since
    // a backslash after it would search a directory of that name.
    bool directory = !std::strchr(full, '*') && !(length > 0 && full[length - 1] == '\\');
    char buffer_name[PATH_SIZE + 1];
    std::snprintf(buffer_name, sizeof buffer_name, "%s%s", full, directory ? "\\" : "");
    Buffer* bp = find_buffer(buffer_name, true);
    if (!bp) {
        echo_message("Could not create buffer");
        return nullptr;
    }
    if (clear_buffer(bp) != STATUS_TRUE) return nullptr;
    list_directory(bp, buffer_name);
    show_from_top(bp);
    std::snprintf(bp->file_name, sizeof bp->file_name, "%s", full);
    return make_listing_buffer(bp) ? bp : nullptr;
}

CommandStatus dired_file_at_dot(char* out, int size) {
    Buffer* bp = current_buffer;
    Line* lp = current_window->dot_line;
    int32_t dot = current_window->dot_offset;
    const char* text = reinterpret_cast<const char*>(line_text(lp));
    int32_t start = 0;
    // The header line counts as empty, so the cursor there finds no name.
    int32_t end = lp == bp->header ? 0 : lp->used;
    char prefix[FILE_NAME_SIZE + 1] = "";
    // In a recovery list the whole line, trimmed of blanks at both ends, is the path. In a
    // listing, the word around dot, bounded by blanks, is prefixed by the listing's directory.
    if (bp->flags & BUF_RECOVERY_LIST) {
        // Whole paths, which may hold blanks.
        while (start < end && is_blank(text[start])) ++start;
        while (end > start && is_blank(text[end - 1])) --end;
    } else if (dot >= end || is_blank(text[dot])) {
        // Dot at or past the line's end, or on a blank, finds no name.
        end = start;
    } else {
        start = dot;
        while (start > 0 && !is_blank(text[start - 1])) --start;
        end = dot;
        while (end < lp->used && !is_blank(text[end])) ++end;
        int length = int(listing_directory_length(bp->file_name));
        // A backslash is added only when the directory part does not already end in one. An empty
        // directory part adds none.
        bool slash = length == 0 || bp->file_name[length - 1] == '\\';
        std::snprintf(prefix, sizeof prefix, "%.*s%s", length, bp->file_name, slash ? "" : "\\");
    }
    if (start == end) {
        echo_message("Cursor not on a filename.");
        return STATUS_ABORT;
    }
    // Twice PATH_SIZE, so the directory prefix and the word both fit before expand_file_name
    // judges the whole path.
    char path[PATH_SIZE * 2];
    std::snprintf(path, sizeof path, "%s%.*s", prefix, int(end - start), text + start);
    fold_name(path);
    const char* full = expand_file_name(path);
    if (!full) return STATUS_ABORT;
    std::snprintf(out, size_t(size), "%s", full);
    return STATUS_TRUE;
}

Buffer* dired_visit() {
    char path[PATH_SIZE];
    if (dired_file_at_dot(path, sizeof path) != STATUS_TRUE) return nullptr;
    return visit_path(path);
}

CommandStatus dired(int, int16_t) {
    char reply[PATH_SIZE];
    // Only an abort stops here. An empty or unusual reply is passed on to make_dired_buffer.
    if (prompt_read_simple("Dired: ", reply, sizeof reply) == STATUS_ABORT) return STATUS_ABORT;
    if (prompt_reply_cut) {
        echo_message("File name too long");
        return STATUS_FALSE;
    }
    Buffer* bp = make_dired_buffer(reply);
    if (!bp) return STATUS_FALSE;
    bp->flags |= BUF_READONLY;
    const bool shown = display_buffer(bp, current_window, WIN_HARD | WIN_MODE);
    select_window(current_window);
    return status_of(shown);
}

CommandStatus dired_find_file(int flags, int16_t n) {
    // Read before visit_path, which makes the visited file's buffer current.
    bool recovering = current_buffer->flags & BUF_RECOVERY_LIST;
    char path[PATH_SIZE];
    if (dired_file_at_dot(path, sizeof path) != STATUS_TRUE) return STATUS_FALSE;
    Buffer* bp = visit_path(path);
    if (!bp) return STATUS_FALSE;
    if (!recovering) return STATUS_TRUE;
    // The reply to revert-to-incremental's prompt, in place of its default.
    prompt_preset_enabled = false;
    if (!queue_reply(path)) return STATUS_FALSE;
    return revert_to_incremental(flags, n);
}

CommandStatus dired_view(int, int16_t) {
    Buffer* bp = dired_visit();
    if (!bp) return STATUS_FALSE;
    // The buffer is made read-only even when it was already being visited and editable.
    bp->flags |= BUF_READONLY;
    return STATUS_TRUE;
}
