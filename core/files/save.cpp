// Writing buffers to files: save-buffer with its one backup per visit,
// write-file, and the three options of saving and editing.
#include "core/files/save.h"

#include <cstdio>
#include <cstring>

#include "core/base/screen.h"
#include "core/command/echo.h"
#include "core/display/display_build.h"
#include "core/display/redisplay.h"
#include "core/files/file_io.h"
#include "core/files/file_names.h"
#include "core/files/host.h"
#include "core/files/inc_log.h"
#include "core/files/visit.h"

bool make_backups = true;
bool check_timestamps = false;
bool lf_only_for_c = false;

namespace {

// After a save or write-file the buffer matches its file: the log of its
// unsaved changes has nothing left to recover.
void forget_log(Buffer* bp) {
    if (!bp->log_name[0]) {
        drop_earlier_log(bp);
        return;
    }
    host_remove(bp->log_name);
    bp->flags &= uint16_t(~BUF_LOGGED);
    rewrite_log_list();
    bp->log_name[0] = '\0';
}

void mark_saved(Buffer* bp) {
    bp->flags &= uint16_t(~(BUF_CHANGED | BUF_BACKUP_DUE | BUF_LOG_PENDING | BUF_NEW_FILE));
}

// The user's own file: reached through a link at its name, and once
// written no line differs from it.
CommandStatus write_users_file(Buffer* bp, const char* name) {
    WriteOptions options = buffer_write_options(bp);
    options.through_links = true;
    options.clear_touched = true;
    return buffer_write_file(bp, name, options);
}

// A link standing at the file's name takes the save to another file: the
// question says where, the start of a long target cut so that the question
// itself stays on the echo line.
CommandStatus ask_overwrite(const Buffer* bp) {
    char target[FILE_NAME_SIZE];
    if (!host_link_target(bp->file_name, target, sizeof target))
        return ask_yes_or_no("File changed on disk; overwrite");
    constexpr const char* head = "File changed on disk, now a link to ";
    constexpr const char* tail = "; overwrite? (yes or no)";
    // The echo line leaves its last column free.
    const int room = int(screen_cols) - 2 - int(std::strlen(head) + std::strlen(tail));
    const int length = int(std::strlen(target));
    const char* shown = target;
    const char* cut = "";
    if (length > room && room > 3) {
        shown = target + (length - (room - 3));
        cut = "...";
    }
    char question[FILE_NAME_SIZE + 64];
    std::snprintf(question, sizeof question, "%s%s%s; overwrite", head, cut, shown);
    return ask_yes_or_no(question);
}

const char* enabled_text(bool on) {
    return on ? "enabled" : "disabled";
}

}  // namespace

WriteOptions buffer_write_options(const Buffer* bp) {
    WriteOptions options;
    options.lf_only = (bp->flags & BUF_AUTO_CMODE) && lf_only_for_c;
    return options;
}

CommandStatus buffer_write_file(Buffer* bp, const char* name, WriteOptions options) {
    BusyCursor busy;
    if (fio_open_write(name, options) != FS_OK) return STATUS_FALSE;
    int s = fio_write_lines(bp);
    if (s != FS_OK) {
        fio_abandon();
        return STATUS_FALSE;
    }
    // The close flushes, syncs and renames: only then is the file written.
    if (fio_close() != FS_OK) {
        echo_message("Write I/O error");
        return STATUS_FALSE;
    }
    echo_message("Wrote %s", name);
    return STATUS_TRUE;
}

CommandStatus buffer_save(Buffer* bp) {
    if (file_changed_on_disk(bp) && ask_overwrite(bp) != STATUS_TRUE) return STATUS_FALSE;
    if (!(bp->flags & BUF_CHANGED)) {
        echo_message("(No changes need to be saved)");
        return STATUS_TRUE;
    }
    if (!bp->file_name[0]) {
        echo_message("No file name");
        return STATUS_FALSE;
    }
    bool backed_up = false;
    if (make_backups && (bp->flags & BUF_BACKUP_DUE) && fio_exists(bp->file_name)) {
        const int r = fio_backup(bp->file_name);
        if (r == 2) return STATUS_FALSE;
        if (r == 0) {
            const CommandStatus answer = ask_yes_or_no("Backup error, save anyway");
            if (answer != STATUS_TRUE) return answer;
        }
        backed_up = r == 1;
    }
    const CommandStatus s = write_users_file(bp, bp->file_name);
    if (s != STATUS_TRUE) {
        // The old file stays (the host writes beside it); BUF_BACKUP_DUE
        // stays too, so the next try backs it up again.
        if (backed_up) fio_restore_backup(bp->file_name);
        return s;
    }
    file_mtime(bp->file_name, &bp->file_time);
    mark_saved(bp);
    forget_log(bp);
    if (show_touched_lines) mark_windows(WIN_HARD | WIN_MODE);
    return STATUS_TRUE;
}

CommandStatus save_buffer(int, int16_t) {
    return buffer_save(current_buffer);
}

CommandStatus write_file(int, int16_t) {
    Buffer* bp = current_buffer;
    char reply[FILE_NAME_SIZE];
    prompt_preset(bp->file_name[0] ? bp->file_name : cwd_with_slash());
    const CommandStatus answer = prompt_read_simple("Write file: ", reply, sizeof reply);
    if (answer != STATUS_TRUE) return answer;
    if (prompt_reply_cut) {
        echo_message("File name too long");
        return STATUS_FALSE;
    }
    const char* expanded = expand_file_name(reply);
    if (!expanded) return STATUS_FALSE;
    char path[FILE_NAME_SIZE];
    std::snprintf(path, sizeof path, "%s", expanded);
    const CommandStatus s = write_users_file(bp, path);
    if (s != STATUS_TRUE) return s;
    std::snprintf(bp->file_name, sizeof bp->file_name, "%s", path);
    mark_saved(bp);
    forget_log(bp);
    file_mtime(path, &bp->file_time);
    if (show_touched_lines) mark_windows(WIN_HARD | WIN_MODE);
    return STATUS_TRUE;
}

CommandStatus make_backup_files(int flags, int16_t n) {
    make_backups = (flags & ARG_ANY) ? n > 0 : !make_backups;
    echo_message("Backup files %sabled", make_backups ? "en" : "dis");
    return STATUS_TRUE;
}

CommandStatus toggle_check_file_timestamp(int, int16_t) {
    check_timestamps = !check_timestamps;
    echo_message("Timestamp checking is %s during editting.", enabled_text(check_timestamps));
    return STATUS_TRUE;
}

CommandStatus toggle_just_write_newline(int, int16_t) {
    lf_only_for_c = !lf_only_for_c;
    echo_message("Newline only on write (not CR) for C/H files is %s.",
                 enabled_text(lf_only_for_c));
    return STATUS_TRUE;
}

SaveSomeResult save_some(SaveSomeMode mode) {
    bool any = false;
    bool unsaved = false;
    for (Buffer* bp = buffer_list; bp; bp = bp->next) {
        if (!bp->file_name[0] || !(bp->flags & BUF_CHANGED)) continue;
        any = true;
        if (mode == SAVE_SOME_CHECK) return SAVE_SOME_UNSAVED;
        if (mode == SAVE_SOME_FORGET) {
            bp->flags &= uint16_t(~BUF_CHANGED);
            continue;
        }
        char question[FILE_NAME_SIZE + 16];
        std::snprintf(question, sizeof question, "Save file %s", bp->file_name);
        CommandStatus answer = ask_y_or_n(question);
        if (answer == STATUS_ABORT) return SAVE_SOME_ABORTED;
        if (answer != STATUS_TRUE || buffer_save(bp) != STATUS_TRUE) unsaved = true;
    }
    if (!any) echo_message("(No files need saving)");
    return unsaved ? SAVE_SOME_UNSAVED : SAVE_SOME_DONE;
}
