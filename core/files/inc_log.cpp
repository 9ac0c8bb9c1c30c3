// Incremental logs: a full copy of a changed buffer next to its file, and
// the list file in the home directory naming every file that has one. A
// normal exit deletes this run's logs; after a crash the next start shows
// the list, which stays until each of its files is dealt with.
//
// A log is only ever written over a file this program made: one that does
// not exist yet, or one whose file the list file names (log_names.cpp).
#include "core/files/inc_log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/base/memory.h"
#include "core/command/echo.h"
#include "core/command/keymap.h"
#include "core/command/queue_reply.h"
#include "core/files/buffer_ops.h"
#include "core/files/file_io.h"
#include "core/files/file_names.h"
#include "core/files/host.h"
#include "core/files/log_list.h"
#include "core/files/log_names.h"
#include "core/files/save.h"
#include "core/files/visit.h"
#include "core/text/buffers.h"

namespace {

// keep_failed: a log that could not be written stays pending, for a later
// try whose messages the user can see.
bool write_logs(bool keep_failed) {
    // Names are chosen and logs written under the list's lock, so that two
    // editors never pick the same free name. Without the lock the logs are
    // written all the same: the text is safest on disk.
    const bool locked = lock_log_list();
    bool any = false;
    for (Buffer* bp = buffer_list; bp; bp = bp->next) {
        if (!bp->file_name[0] || !(bp->flags & BUF_LOG_PENDING)) continue;
        if (!any) echo_message("Garbage collecting...");
        any = true;
        bool usable = bp->log_name[0] ? true : choose_log_name(bp);
        if (bp->log_name[0]) {
            if (usable &&
                buffer_write_file(bp, bp->log_name, buffer_write_options(bp)) == STATUS_TRUE) {
                bp->flags |= BUF_LOGGED;
            } else {
                echo_message("Unable to write %s", bp->log_name);
                // Nothing may delete a file that is not ours later on.
                if (!(bp->flags & BUF_LOGGED)) bp->log_name[0] = '\0';
                if (keep_failed) continue;
            }
        }
        bp->flags &= uint16_t(~BUF_LOG_PENDING);
    }
    // A list that could not be written is tried again at a later pause.
    if (any || log_list_due()) rewrite_log_list();
    if (locked) unlock_log_list();
    if (!any) return false;
    for (Window* wp = window_list; wp; wp = wp->next) wp->flags |= WIN_MODE;
    return true;
}

}  // namespace

void write_incremental_logs() {
    write_logs(false);
}

bool write_incremental_logs_aside() {
    return write_logs(true);
}

// Only this run's logs go; what an earlier run left and this one has not
// dealt with stays listed for the next start.
void cleanup_logs() {
    for (Buffer* bp = buffer_list; bp; bp = bp->next) {
        if (!bp->log_name[0]) continue;
        host_remove(bp->log_name);
        bp->log_name[0] = '\0';
        bp->flags &= uint16_t(~BUF_LOGGED);
    }
    echo_message("Cleaning up log(s)...");
    rewrite_log_list();
    end_log_list_run();
}

void drop_earlier_log(Buffer* bp) {
    if (bp->log_name[0] || !bp->file_name[0]) return;
    if (!earlier_run_listed(bp->file_name)) return;
    ListedNames listed = read_log_list();
    char log[FILE_NAME_SIZE];
    if (!find_file_log(bp->file_name, log, sizeof log)) {
        free_listed_names(&listed);
        return;
    }
    // A rule's name that another listed file could also claim (logs of a
    // build that knew only the rule) may hold that file's text: it stays.
    char own[FILE_NAME_SIZE];
    own_log_name(bp->file_name, own, sizeof own);
    bool shared = false;
    for (const char* n = next_listed_name(listed, nullptr); n && std::strcmp(log, own) != 0;
         n = next_listed_name(listed, n)) {
        char theirs[FILE_NAME_SIZE];
        log_name_by_rule(n, theirs, sizeof theirs);
        shared = shared || (std::strcmp(n, bp->file_name) != 0 && std::strcmp(theirs, log) == 0);
    }
    free_listed_names(&listed);
    if (shared) return;
    host_remove(log);
    forget_earlier_name(bp->file_name);
    rewrite_log_list();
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
    auto* copy = static_cast<char*>(mem_alloc(length));
    if (!copy) {
        report_no_memory(long(length));
        return false;
    }
    std::memcpy(copy, name, length);
    mem_release(bp->name);
    bp->name = copy;
    return true;
}

Buffer* buffer_visiting(const char* path) {
    for (Buffer* bp = buffer_list; bp; bp = bp->next)
        if (std::strcmp(bp->file_name, path) == 0) return bp;
    return nullptr;
}

// The list as read also holds the lines of editors still running and the
// lines naming runs: the recovery list shows only what is left to recover.
void show_only(Buffer* bp, const ListedNames& offered) {
    char text[FILE_NAME_SIZE + 3];
    const char* n = next_listed_name(offered, nullptr);
    bool same = true;
    // The empty line after the last line end is no line of the list.
    for (Line* lp = first_line(bp); lp != bp->header && same; lp = lp->next) {
        if (!n) {
            same = lp->used == 0 && lp->next == bp->header;
            break;
        }
        std::snprintf(text, sizeof text, " %s ", n);
        same = lp->used == int32_t(std::strlen(text)) &&
               std::memcmp(line_text(lp), text, size_t(lp->used)) == 0;
        n = next_listed_name(offered, n);
    }
    if (same && !n) return;
    bp->flags &= uint16_t(~BUF_CHANGED);
    clear_buffer(bp);
    bool good = true;
    for (n = next_listed_name(offered, nullptr); n && good; n = next_listed_name(offered, n)) {
        std::snprintf(text, sizeof text, " %s ", n);
        good = buffer_add_line(bp, text) != nullptr;
    }
    if (good) buffer_add_line(bp, "");
    reveal_buffer_at_top(bp);
}

}  // namespace

// The first command after start-up: a list file left behind means an earlier
// run ended without cleaning up, so its list is shown for recovery.
CommandStatus crash_check(int, int16_t) {
    char list[PATH_SIZE];
    list_file_name(list, sizeof list);
    begin_log_list_run();
    if (!fio_exists(list)) return STATUS_TRUE;
    // Names whose logs are gone (the user removed them) are no longer offered,
    // nor are those of editors still running.
    rewrite_log_list();
    ListedNames offered = earlier_run_entries();
    if (offered.count == 0) {
        free_listed_names(&offered);
        return STATUS_TRUE;
    }
    const char* full = expand_file_name(list);
    if (!full) {
        free_listed_names(&offered);
        return STATUS_TRUE;
    }
    char path[PATH_SIZE];
    std::snprintf(path, sizeof path, "%s", full);
    if (Buffer* old = buffer_visiting(path)) {
        old->flags &= uint16_t(~(BUF_CHANGED | BUF_LOG_PENDING | BUF_LOGGED));
        delete_buffer(old);
    }
    if (queue_reply(path)) efile(0, 1);
    Buffer* bp = buffer_visiting(path);
    if (bp) show_only(bp, offered);
    free_listed_names(&offered);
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
