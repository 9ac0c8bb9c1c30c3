// Incremental logs: a full copy of a changed buffer next to its file, and
// the list file in the home directory naming every file that has one. A
// normal exit deletes both; after a crash the next start shows the list.
//
// A log is only ever written over a file this program made: one that does
// not exist yet, or one whose file the list file names.
#include "core/files/inc_log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/command/echo.h"
#include "core/command/keymap.h"
#include "core/command/queue_reply.h"
#include "core/files/buffer_ops.h"
#include "core/files/file_io.h"
#include "core/files/file_names.h"
#include "core/files/host.h"
#include "core/files/save.h"
#include "core/files/visit.h"
#include "core/text/buffers.h"

namespace {

bool is_listed(const Buffer* bp) {
    return bp->log_name[0] && (bp->flags & BUF_LOGGED);
}

// True when the list file has the line written for file_name.
bool list_names(const char* file_name) {
    char list[PATH_SIZE];
    list_file_name(list, sizeof list);
    if (fio_open_read(list) != FS_OK) return false;
    char wanted[FILE_NAME_SIZE + 3];
    int wanted_length = std::snprintf(wanted, sizeof wanted, " %s ", file_name);
    bool found = false;
    for (int status = FS_OK; status == FS_OK && !found;) {
        unsigned char* text = nullptr;
        int32_t length = 0;
        status = fio_read_long_line(&text, &length);
        if (status == FS_OK || status == FS_EOF)
            found = length == wanted_length && std::memcmp(text, wanted, size_t(length)) == 0;
        std::free(text);
    }
    fio_close();
    return found;
}

bool log_is_ours(const Buffer* bp) {
    return (bp->flags & BUF_LOGGED) || !fio_exists(bp->log_name) || list_names(bp->file_name);
}

}  // namespace

// The rule works on the last component, so files of a dotted directory get
// logs of their own: c:\src\main.c -> c:\src\main.%%c, c:\src\readme ->
// c:\src\readme.%%#.
void make_log_name(Buffer* bp) {
    char name[FILE_NAME_SIZE];
    std::snprintf(name, sizeof name, "%s", bp->file_name);
    bp->log_name[0] = '\0';
    // A listing's directory or pattern is no file whose text could be lost.
    if (!name[0] || std::strpbrk(name, "*?") || host_is_directory(name)) return;
    char* slash = std::strrchr(name, '\\');
    char* dot = std::strchr(slash ? slash + 1 : name, '.');
    char suffix[5] = {'.', '%', '%', '#', '\0'};
    if (dot) {
        if (dot[1]) suffix[3] = dot[1];
        *dot = '\0';
    }
    int length = std::snprintf(bp->log_name, sizeof bp->log_name, "%s%s", name, suffix);
    if (length >= int(sizeof bp->log_name) || std::strcmp(bp->log_name, bp->file_name) == 0)
        bp->log_name[0] = '\0';
}

void list_file_name(char* out, int size) {
    const char* home = home_dir ? home_dir : "";
    size_t length = std::strlen(home);
    bool slash = length > 0 && (home[length - 1] == '\\' || home[length - 1] == '/');
    const int n = std::snprintf(out, size_t(size), "%s%smorvax.inc", home, slash ? "" : "\\");
    // A cut name would be another file, which the clean-up would delete.
    if (n < 0 || n >= size || n >= PATH_SIZE) out[0] = '\0';
    fold_name(out);
}

void remove_log_list() {
    char list[PATH_SIZE];
    list_file_name(list, sizeof list);
    if (list[0]) host_remove(list);
}

void rewrite_log_list() {
    char list[PATH_SIZE];
    list_file_name(list, sizeof list);
    bool created = false;
    for (Buffer* bp = buffer_list; bp; bp = bp->next) {
        if (!is_listed(bp)) continue;
        if (!created) {
            remove_log_list();
            if (fio_open_write(list) != FS_OK) {
                echo_message("Can't create incremental save log %s.", list);
                return;
            }
            created = true;
        }
        char line[FILE_NAME_SIZE + 3];
        int length = std::snprintf(line, sizeof line, " %s ", bp->file_name);
        if (fio_write_line(line, length) != FS_OK) break;
    }
    if (created)
        fio_close();
    else
        remove_log_list();
}

void write_incremental_logs() {
    bool any = false;
    for (Buffer* bp = buffer_list; bp; bp = bp->next) {
        if (!bp->file_name[0] || !(bp->flags & BUF_LOG_PENDING)) continue;
        if (!any) echo_message("Garbage collecting...");
        any = true;
        if (!bp->log_name[0]) make_log_name(bp);
        if (bp->log_name[0]) {
            if (log_is_ours(bp) && buffer_write_file(bp, bp->log_name) == STATUS_TRUE) {
                bp->flags |= BUF_LOGGED;
            } else {
                echo_message("Unable to write %s", bp->log_name);
                // Nothing may delete a file that is not ours later on.
                if (!(bp->flags & BUF_LOGGED)) bp->log_name[0] = '\0';
            }
        }
        bp->flags &= uint16_t(~BUF_LOG_PENDING);
    }
    if (!any) return;
    rewrite_log_list();
    for (Window* wp = window_list; wp; wp = wp->next) wp->flags |= WIN_MODE;
}

void cleanup_logs() {
    for (Buffer* bp = buffer_list; bp; bp = bp->next)
        if (bp->log_name[0]) host_remove(bp->log_name);
    echo_message("Cleaning up log(s)...");
    remove_log_list();
}

CommandStatus revert_to_incremental(int, int16_t) {
    return reload_file(RELOAD_REVERT);
}

namespace {

// Takes the name away from another buffer that has it (an earlier list).
bool rename_buffer(Buffer* bp, const char* name) {
    Buffer* other = find_buffer(name, false);
    if (other && other != bp) {
        other->flags &= uint16_t(~(BUF_CHANGED | BUF_LOG_PENDING | BUF_LOGGED));
        delete_buffer(other);
    }
    size_t length = std::strlen(name) + 1;
    auto* copy = static_cast<char*>(std::malloc(length));
    if (!copy) {
        report_no_memory(long(length));
        return false;
    }
    std::memcpy(copy, name, length);
    std::free(bp->name);
    bp->name = copy;
    return true;
}

Buffer* buffer_visiting(const char* path) {
    for (Buffer* bp = buffer_list; bp; bp = bp->next)
        if (std::strcmp(bp->file_name, path) == 0) return bp;
    return nullptr;
}

}  // namespace

// The first command after start-up: a list file left behind means an earlier
// run ended without cleaning up, so its list is shown for recovery.
CommandStatus crash_check(int, int16_t) {
    char list[PATH_SIZE];
    list_file_name(list, sizeof list);
    if (!fio_exists(list)) return STATUS_TRUE;
    const char* full = expand_file_name(list);
    if (!full) return STATUS_TRUE;
    char path[PATH_SIZE];
    std::snprintf(path, sizeof path, "%s", full);
    if (Buffer* old = buffer_visiting(path)) {
        old->flags &= uint16_t(~(BUF_CHANGED | BUF_LOG_PENDING | BUF_LOGGED));
        delete_buffer(old);
    }
    if (queue_reply(path)) efile(0, 1);
    Buffer* bp = buffer_visiting(path);
    if (!bp) {
        echo_message("Failed to init incremental log buffer");
        return STATUS_TRUE;
    }
    const MapName* dired_map = map_by_name("dired");
    if (!dired_map) {
        echo_message("Could not find mode: %s", "dired");
        bp->flags &= uint16_t(~BUF_CHANGED);
        delete_buffer(bp);
        return STATUS_FALSE;
    }
    bp->modes[0] = dired_map;
    bp->mode_count = 0;
    rename_buffer(bp, "*Unsaved*");
    // Never saved: the list file is the program's own.
    bp->file_name[0] = '\0';
    bp->flags |= BUF_READONLY | BUF_RECOVERY_LIST;
    for (Window* wp = window_list; wp; wp = wp->next)
        if (wp->buffer == bp) wp->flags |= WIN_MODE;
    cmd_flags |= CFLAG_BUFSTATE;
    return STATUS_TRUE;
}
