// The buffer list: a read-only buffer with one line per buffer, rebuilt
// whenever buffers change, and its own keys acting on the cursor line.
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "core/command/echo.h"
#include "core/command/keymap.h"
#include "core/command/queue_reply.h"
#include "core/editor/buffer_cmds.h"
#include "core/files/buffer_ops.h"
#include "core/files/save.h"
#include "core/text/buffers.h"
#include "core/text/line_number.h"

namespace {

constexpr const char* LIST_NAME = "*Buffer List*";
constexpr int LIST_LINE_SIZE = 200;  // lines are cut to 199 characters
constexpr int32_t MAX_PICKED_NAME = 25;

bool has_touched_lines(const Buffer* bp) {
    for (const Line* lp = first_line(bp); lp != bp->header; lp = lp->next)
        if (lp->flags & LINE_TOUCHED) return true;
    return false;
}

// " MR Buffer ... Size File": marks in columns 0 and 1, the name from
// column 4, the size from column 29 (a longer name pushes it right).
bool add_buffer_line(Buffer* list, const Buffer* bp) {
    char mark = bp->flags & BUF_CHANGED ? '*' : bp->flags & BUF_READONLY ? '%' : ' ';
    int64_t size = bp == list ? 0 : buffer_size(bp);
    char text[LIST_LINE_SIZE + FILE_NAME_SIZE];
    std::snprintf(text, sizeof text, "%c%c  %-25s%-10" PRId64 " %s",
                  bp == current_buffer ? '>' : ' ', mark, bp->name, size, bp->file_name);
    text[LIST_LINE_SIZE - 1] = '\0';
    Line* lp = buffer_add_line(list, text);
    if (!lp) return false;
    if (has_touched_lines(bp)) lp->flags |= LINE_TOUCHED;
    return true;
}

struct Pick {
    Buffer* bp;
    char name[MAX_PICKED_NAME + 1];
    int32_t line_number;  // of the cursor line, 1 for the list's first
    int32_t column;       // where the name starts
};

bool is_blank(int c) {
    return c == ' ' || c == '\t';
}

// The buffer named by the word at dot. A miss fails rather than aborts, so
// that its message is not replaced by "Quit".
bool pick_buffer(Pick* pick) {
    Window* wp = current_window;
    Line* lp = wp->dot_line;
    int32_t dot = wp->dot_offset;
    bool valid = lp != current_buffer->header && !(dot < lp->used && is_blank(line_char(lp, dot)));
    int32_t start = dot;
    int32_t end = dot;
    if (valid) {
        while (start > 0 && !is_blank(line_char(lp, start - 1))) --start;
        while (end < lp->used && !is_blank(line_char(lp, end))) ++end;
        valid = end > start && end - start <= MAX_PICKED_NAME;
    }
    if (valid) {
        std::memcpy(pick->name, line_text(lp) + start, size_t(end - start));
        pick->name[end - start] = '\0';
        pick->bp = find_buffer(pick->name, false);
        valid = pick->bp != nullptr;
    }
    if (!valid) {
        echo_message("Cursor not on valid buffer name.");
        return false;
    }
    pick->line_number = line_number_of(current_buffer, lp);
    pick->column = start;
    return true;
}

// Dot of the list (its window's and its own) `lines` lines below the first
// line, or on the last line when the list is shorter.
void place_list_dot(int32_t lines, int32_t column) {
    Buffer* list = find_buffer(LIST_NAME, false);
    if (!list || buffer_is_empty(list)) return;
    Line* lp = first_line(list);
    for (int32_t i = 0; i < lines && lp->next != list->header; ++i) lp = lp->next;
    int32_t offset = column < lp->used ? column : lp->used;
    list->dot_line = lp;
    list->dot_offset = offset;
    for (Window* wp = window_list; wp; wp = wp->next) {
        if (wp->buffer != list) continue;
        wp->dot_line = lp;
        wp->dot_offset = offset;
        wp->flags |= WIN_MOVE;
    }
}

}  // namespace

CommandStatus list_buffers(int, int16_t) {
    Buffer* list = find_buffer(LIST_NAME, true);
    if (!list) return STATUS_FALSE;
    list->flags &= uint16_t(~(BUF_READONLY | BUF_CHANGED));
    if (clear_buffer(list) != STATUS_TRUE) return STATUS_FALSE;
    char heading[LIST_LINE_SIZE];
    std::snprintf(heading, sizeof heading, "%-29s%s", " MR Buffer", "Size       File");
    if (!buffer_add_line(list, heading)) return STATUS_FALSE;
    std::snprintf(heading, sizeof heading, "%-29s%s", " -- ------", "----       ----");
    if (!buffer_add_line(list, heading)) return STATUS_FALSE;
    for (const Buffer* bp = buffer_list; bp; bp = bp->next)
        if (!add_buffer_line(list, bp)) return STATUS_FALSE;

    list->dot_line = first_line(list);
    list->dot_offset = 0;
    list->flags |= BUF_READONLY;
    if (const MapName* blist = map_by_name("blist")) {
        list->modes[0] = blist;
    } else {
        list->modes[0] = map_by_name("main");
        echo_message("Can't set mode: %s", "blist");
    }
    Window* shown = reveal_buffer(list);
    if (!shown) return STATUS_FALSE;
    shown->dot_line = first_line(list);
    shown->dot_offset = 0;
    cmd_flags = 0;  // the list is new: the main loop need not rebuild it
    for (Window* wp = window_list; wp; wp = wp->next)
        if (wp->buffer == list) wp->flags |= WIN_FORCE | WIN_HARD;
    return STATUS_TRUE;
}

CommandStatus blist_save(int, int16_t) {
    Pick pick;
    if (!pick_buffer(&pick)) return STATUS_FALSE;
    CommandStatus s = buffer_save(pick.bp);
    if (s == STATUS_TRUE && list_buffers(ARG_INTERNAL, 1) == STATUS_TRUE)
        place_list_dot(pick.line_number, pick.column);
    return s;
}

CommandStatus blist_kill(int, int16_t) {
    Pick pick;
    if (!pick_buffer(&pick)) return STATUS_FALSE;
    if (!queue_reply(pick.name)) return STATUS_FALSE;
    CommandStatus s = kill_buffer(0, 1);
    if (s != STATUS_TRUE) return s;
    s = list_buffers(ARG_INTERNAL, 1);
    if (s == STATUS_TRUE) place_list_dot(pick.line_number, pick.column);
    return s;
}

CommandStatus blist_show(int, int16_t) {
    Pick pick;
    if (!pick_buffer(&pick)) return STATUS_FALSE;
    if (!queue_reply(pick.name)) return STATUS_FALSE;
    CommandStatus s = switch_to_buffer_other_window(0, 1);
    if (s != STATUS_TRUE) return s;
    return list_buffers(ARG_INTERNAL, 1);
}

void refresh_buffer_lists() {
    for (Window* wp = window_list; wp; wp = wp->next) {
        if (std::strcmp(wp->buffer->name, "*Buffer List*") == 0) {
            list_buffers(ARG_INTERNAL, 1);  // rebuilds every window's list at once
            return;
        }
    }
}
