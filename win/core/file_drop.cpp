/*
 * Decides what a drop does between commands: a look at the drop cell that leaves the current dot
 * alone tells a mode line from text. A drop on a mode line visits each name by queuing it as the
 * reply to %-efile. Any other drop moves dot to the cell and inserts each file there.
 */
#include "win/core/file_drop.h"

#include <cstdio>

#include "core/command/dispatch.h"
#include "core/command/echo.h"
#include "core/command/queue_reply.h"
#include "core/edit/isearch.h"
#include "core/files/file_names.h"
#include "core/files/visit.h"
#include "core/text/buffers.h"
#include "win/core/mouse_command.h"

bool drop_refused() {
    return !awaiting_command || in_prompt || in_isearch || key_pending();
}

int drop_name_limit() {
    return FILE_NAME_SIZE - 1;
}

namespace {

void visit_each(const char* const* names, int count) {
    for (int i = 0; i < count; ++i) {
        // %-efile reads the queued name as its reply.
        if (queue_reply(names[i])) efile(0, 1);
    }
}

void insert_each(const char* const* names, int count) {
    for (int i = 0; i < count; ++i) {
        // Checked before each file: on a read-only buffer the remaining names are skipped with one
        // beep.
        if (current_buffer->flags & BUF_READONLY) {
            echo_beep();
            return;
        }
        const char* expanded = expand_file_name(names[i]);
        // A name that does not expand is skipped; the names after it are still inserted.
        if (!expanded) continue;
        char path[PATH_SIZE];
        std::snprintf(path, sizeof path, "%s", expanded);
        buffer_read_file(path, READ_INSERT);
    }
}

}  // namespace

void drop_files(int row, int col, const char* const* names, int count) {
    if (count <= 0) return;
    // A look at the cell that moves no dot: a mode line gives 2 before any
    // window is touched.
    if (point_at(row, col, false) == 0) return;
    if (mouse_on_mode_line()) {
        visit_each(names, count);
        return;
    }
    if (point_at(row, col, true) == 0) return;
    insert_each(names, count);
}
