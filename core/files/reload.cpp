// Reading a file again into its buffer: view-file (read-only),
// reread-file (keeping dot's line) and revert-to-incremental (the text of
// the file's incremental log, still visiting the file).
#include <cstdio>
#include <cstring>

#include "core/command/echo.h"
#include "core/files/file_io.h"
#include "core/files/file_names.h"
#include "core/files/inc_log.h"
#include "core/files/log_names.h"
#include "core/files/visit.h"
#include "core/text/buffers.h"
#include "core/text/line_number.h"

namespace {

struct ReloadKind {
    const char* prompt;
    bool preset_is_cwd;  // else the current buffer's file
};

constexpr ReloadKind kinds[] = {
    {"View file: ", true},
    {"Reread file: ", false},
    {"Revert to incremental of: ", false},
};

void move_dot_to_line(Buffer* bp, int32_t number) {
    Line* lp = first_line(bp);
    for (int32_t n = 1; n < number && lp->next != bp->header; ++n) lp = lp->next;
    current_window->dot_line = lp;
    current_window->dot_offset = 0;
    current_window->flags |= WIN_MOVE;
}

}  // namespace

CommandStatus reload_file(int kind) {
    if (kind < RELOAD_VIEW || kind > RELOAD_REVERT) return STATUS_FALSE;
    const ReloadKind& k = kinds[kind - 1];
    const char* preset = k.preset_is_cwd ? cwd_with_slash() : current_buffer->file_name;
    const char* full = nullptr;
    CommandStatus status = ask_file_name(k.prompt, preset, &full);
    if (status != STATUS_TRUE) return status;
    char path[PATH_SIZE];
    std::snprintf(path, sizeof path, "%s", full);

    Buffer* bp = buffer_for_file(path);
    if (!bp) return STATUS_FALSE;
    // A buffer made just now visits the file from here on; without it the
    // kept name below would be empty.
    bool fresh = !bp->file_name[0];
    if (kind == RELOAD_REVERT) {
        // The file's own log, also when it shares the rule's name with
        // another file's (log_names.h).
        char log[FILE_NAME_SIZE];
        if (!find_file_log(path, log, sizeof log)) {
            echo_message("Can not find/open incremental file");
            if (!(bp->flags & BUF_LOGGED)) bp->log_name[0] = '\0';
            return STATUS_FALSE;
        }
        std::snprintf(bp->log_name, sizeof bp->log_name, "%s", log);
    }
    if (!display_buffer(bp, current_window, WIN_FORCE | WIN_HARD | WIN_MODE)) return STATUS_FALSE;
    if (fresh) std::snprintf(bp->file_name, sizeof bp->file_name, "%s", path);
    char kept_file[FILE_NAME_SIZE];
    char kept_log[FILE_NAME_SIZE];
    std::snprintf(kept_file, sizeof kept_file, "%s", bp->file_name);
    std::snprintf(kept_log, sizeof kept_log, "%s", bp->log_name);
    select_window(current_window);  // bp, shown there above
    int32_t dot_number = 1;
    if (kind != RELOAD_VIEW) dot_number = line_number_of(bp, current_window->dot_line);
    if (kind == RELOAD_REVERT) bp->flags &= uint16_t(~BUF_CHANGED);
    if (!fresh && (bp->flags & BUF_CHANGED)) {
        CommandStatus answer = ask_yes_or_no("Buffer modified, re-read");
        if (answer != STATUS_TRUE) return STATUS_TRUE;
    }
    bp->flags &= uint16_t(~(BUF_CHANGED | BUF_LOG_PENDING | BUF_LOGGED));

    char load[FILE_NAME_SIZE];
    std::snprintf(load, sizeof load, "%s", kind == RELOAD_REVERT ? kept_log : path);
    // A log has no log of its own: reverting says nothing of another file's
    // (notes.txt.%% would find notes.%%t, the log of notes.tex).
    status = buffer_load_file(load, kind == RELOAD_VIEW ? READ_VISIT : READ_RELOAD);
    if (status != STATUS_TRUE) {
        // The buffer still visits its own file, never the log it failed to
        // read; the log keeps the only whole copy, so it is not the buffer's
        // to delete at exit.
        if (kind != RELOAD_VIEW) {
            std::snprintf(bp->file_name, sizeof bp->file_name, "%s", kept_file);
            bp->log_name[0] = '\0';
            file_mtime(bp->file_name, &bp->file_time);
        }
        return status;
    }

    if (kind == RELOAD_VIEW || file_is_readonly(load)) bp->flags |= BUF_READONLY;
    if (kind == RELOAD_VIEW) {
        cmode_by_extension(bp, path);
        return status;
    }
    std::snprintf(bp->file_name, sizeof bp->file_name, "%s", kept_file);
    std::snprintf(bp->log_name, sizeof bp->log_name, "%s", kept_log);
    file_mtime(bp->file_name, &bp->file_time);
    // The log holds text the file does not: it stays listed until saved.
    if (kind == RELOAD_REVERT) bp->flags |= BUF_CHANGED | BUF_LOG_PENDING | BUF_LOGGED;
    move_dot_to_line(bp, dot_number);
    return status;
}
