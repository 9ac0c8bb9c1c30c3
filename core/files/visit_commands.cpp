// The commands that visit a file: in the current window, in another window
// (asked, or with the name queued by the program), and inserting a file.
#include <cstdio>
#include <cstring>

#include "core/command/echo.h"
#include "core/display/terminal.h"
#include "core/files/buffer_ops.h"
#include "core/files/file_names.h"
#include "core/files/inc_log.h"
#include "core/files/visit.h"
#include "core/files/visit_steps.h"
#include "core/text/buffers.h"

namespace {

// The program reloads its own files (the recovery list, the shell log)
// whenever it queues their names; they hold nothing the user typed.
bool is_program_buffer(const Buffer* bp) {
    if (std::strcmp(bp->name, "td$shl.log") == 0) return true;
    char list[PATH_SIZE];
    list_file_name(list, sizeof list);
    if (!list[0]) return false;
    const char* full = expand_file_name(list);
    return full && std::strcmp(bp->file_name, full) == 0;
}

// A buffer already visiting its file is only shown, unless the file changed
// on disk and the user wants it read again.
bool keep_visited_text(Buffer* bp) {
    if (!bp->file_name[0]) return false;
    if (!file_changed_on_disk(bp)) return true;
    return ask_yes_or_no("File changed on disk; reread") != STATUS_TRUE;
}

CommandStatus read_path(const char* prompt, const char* preset, char* path) {
    const char* full = nullptr;
    CommandStatus status = ask_file_name(prompt, preset, &full);
    if (status == STATUS_TRUE) std::snprintf(path, PATH_SIZE, "%s", full);
    return status;
}

}  // namespace

CommandStatus find_file(int, int16_t) {
    char path[PATH_SIZE];
    CommandStatus status = read_path("Find file: ", cwd_with_slash(), path);
    if (status != STATUS_TRUE) return status;
    Buffer* bp = buffer_for_file(path);
    if (!bp || !display_buffer(bp, current_window, WIN_FORCE | WIN_HARD)) return STATUS_FALSE;
    select_window(current_window);
    if (keep_visited_text(bp)) return STATUS_TRUE;
    return load_visited_file(bp, path);
}

CommandStatus visit_other_window(bool interactive) {
    char path[PATH_SIZE];
    CommandStatus status =
        read_path("Find file in other window: ", interactive ? cwd_with_slash() : nullptr, path);
    if (status != STATUS_TRUE) return status;
    Buffer* bp = buffer_for_file(path);
    if (!bp) return STATUS_FALSE;
    Window* wp = reveal_buffer(bp);
    if (!wp) return STATUS_FALSE;
    select_window(wp);
    if (!interactive && (!bp->file_name[0] || is_program_buffer(bp))) {
        if (bp->file_name[0] && !file_changed_on_disk(bp)) return STATUS_TRUE;
        bp->flags &= uint16_t(~BUF_CHANGED);
    } else if (keep_visited_text(bp)) {
        return STATUS_TRUE;
    }
    return load_visited_file(bp, path);
}

CommandStatus find_file_other_window(int, int16_t) {
    return visit_other_window(true);
}

CommandStatus efile(int, int16_t) {
    return visit_other_window(false);
}

CommandStatus insert_file(int, int16_t) {
    if (current_buffer->flags & BUF_READONLY) {
        echo_beep();
        return STATUS_FALSE;
    }
    char path[PATH_SIZE];
    CommandStatus status = read_path("Insert file: ", cwd_with_slash(), path);
    if (status != STATUS_TRUE) return status;
    return buffer_read_file(path, READ_INSERT);
}

CommandStatus view_file(int, int16_t) {
    return reload_file(RELOAD_VIEW);
}

CommandStatus reread_file(int, int16_t) {
    return reload_file(RELOAD_REREAD);
}
