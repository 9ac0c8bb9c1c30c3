// alarms: adds an alarm (and a line for it in the buffer of the alarm file,
// which the user may save), cancels them all, loads an alarm file or lists
// them in "*alarms*". Alarms last for the run only.
#include "win/core/alarms.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/command/echo.h"
#include "core/command/queue_reply.h"
#include "core/display/window_cmds.h"
#include "core/files/buffer_ops.h"
#include "core/files/file_io.h"
#include "core/files/file_names.h"
#include "core/files/visit.h"
#include "core/text/buffers.h"
#include "win/core/alarm_list.h"
#include "win/core/run_host.h"
#include "win/core/run_program.h"
#include "win/view/grid_terminal.h"

namespace {

// The longest alarm text the prompt takes; a longer reply sets prompt_reply_cut.
constexpr int REPLY_SIZE = 512;

// dir, a backslash unless it ends in one, and name.
bool join_path(const char* dir, const char* name, char* out, size_t size) {
    const size_t n = std::strlen(dir);
    const char* sep = n > 0 && dir[n - 1] != '\\' ? "\\" : "";
    // False when snprintf had to cut the path short, so a truncated name is never used.
    return std::snprintf(out, size, "%s%s%s", dir, sep, name) < int(size);
}

// Compares exactly, so both sides must already have gone through fold_name to match.
bool file_is_open(const char* path) {
    for (const Buffer* bp = buffer_list; bp; bp = bp->next)
        if (std::strcmp(bp->file_name, path) == 0) return true;
    return false;
}

std::string line_string(const Line* lp) {
    return std::string(reinterpret_cast<const char*>(line_text(lp)), lp->used);
}

CommandStatus add_alarm() {
    char reply[REPLY_SIZE];
    const CommandStatus status =
        prompt_read_simple("mos/day/hour/min/msg (99 99 99 00 ss): ", reply, sizeof reply);
    if (status != STATUS_TRUE) return status;
    // A cut-short reply would lose the end of the message, so it is refused instead.
    if (prompt_reply_cut) {
        echo_message("Alarm text too long");
        return STATUS_FALSE;
    }
    size_t length = std::strlen(reply);
    while (length > 0 && reply[length - 1] == ' ') reply[--length] = '\0';
    // Shorter than "99 99 99 00" is refused with no message.
    if (length < ALARM_LINE_MIN) return STATUS_FALSE;
    const Alarm* alarm = alarm_parse(reply, run_host_local_time());
    if (!alarm) return STATUS_FALSE;
    Buffer* bp = find_buffer(ALARM_FILE_NAME, true);
    if (!bp) return STATUS_FALSE;
    // The buffer is given a path only the first time, in the home directory or else the current
    // one, so a later save writes morvax.alr there.
    if (!bp->file_name[0]) {
        char path[PATH_SIZE];
        if (join_path(home_dir ? home_dir : cwd_with_slash(), ALARM_FILE_NAME, path, sizeof path)) {
            fold_name(path);
            std::snprintf(bp->file_name, sizeof bp->file_name, "%s", path);
        }
    }
    // The line is alarm_line's form, so saving the buffer gives a file that alarm_load_file can
    // read back.
    Line* added = buffer_add_line(bp, alarm_line(*alarm).c_str());
    if (!added) return STATUS_FALSE;
    // Marked changed so the buffer counts as unsaved.
    bp->flags |= BUF_CHANGED;
    // Shown with dot on the new line, ready to be saved.
    bp->dot_line = added;
    bp->dot_offset = 0;
    // Every window that already shows the buffer is moved to the new line and redrawn in full.
    for (Window* wp = window_list; wp; wp = wp->next) {
        if (wp->buffer != bp) continue;
        wp->dot_line = added;
        wp->dot_offset = 0;
        wp->flags |= WIN_FORCE | WIN_HARD | WIN_MODE;
    }
    return reveal_buffer(bp) ? STATUS_TRUE : STATUS_FALSE;
}

CommandStatus load_alarms() {
    char reply[256];
    const CommandStatus status = prompt_read_simple("Load alarm file: ", reply, sizeof reply);
    if (status != STATUS_TRUE) return status;
    if (prompt_reply_cut) {
        echo_message("File name too long");
        return STATUS_FALSE;
    }
    return alarm_load_file(reply, false);
}

CommandStatus show_alarms() {
    Buffer* bp = find_buffer(ALARM_LISTING_NAME, true);
    if (!bp) return STATUS_FALSE;
    // Read-only is lifted while the listing is rebuilt and set again afterwards.
    bp->flags &= uint16_t(~(BUF_CHANGED | BUF_READONLY));
    if (clear_buffer(bp) != STATUS_TRUE) return STATUS_FALSE;
    static constexpr const char* heading[] = {"Current alarms", "--------------",
                                              "  Mos\tDay\tHour\tMin\tMsg",
                                              "  ---\t---\t----\t---\t---"};
    bool added = true;
    // Once a line fails to go in, the short-circuit stops any further lines, and the loop below
    // does not start.
    for (const char* line : heading) added = added && buffer_add_line(bp, line);
    for (const Alarm* a = alarm_list; a && added; a = a->next)
        added = buffer_add_line(bp, alarm_line(*a).c_str()) != nullptr;
    bp->flags |= BUF_READONLY;
    bp->flags &= uint16_t(~BUF_CHANGED);
    return reveal_buffer_at_top(bp) ? STATUS_TRUE : STATUS_FALSE;
}

}  // namespace

CommandStatus alarms(int, int16_t) {
    char reply[REPLY_SIZE];
    const CommandStatus status =
        prompt_read_simple("[a]dd [c]ancel [l]oad [s]show: ", reply, sizeof reply);
    if (status != STATUS_TRUE) return status;
    // OR-ing 0x20 lowercases the letter, so "A" works like "a"; an empty reply gives a blank and
    // falls to the default.
    switch (reply[0] | 0x20) {
        case 'a': return add_alarm();
        case 'c': alarm_clear(); return STATUS_TRUE;
        case 'l': return load_alarms();
        case 's': return show_alarms();
        default: return STATUS_FALSE;
    }
}

CommandStatus alarm_load_file(const char* name, bool at_start_up) {
    if (alarm_list) {
        // Answering no keeps the existing alarms, and the file's alarms are appended after them.
        const CommandStatus answer = ask_yes_or_no("Cancel existing alarms");
        if (answer == STATUS_ABORT) return STATUS_ABORT;
        if (answer == STATUS_TRUE) alarm_clear();
    }
    char path[PATH_SIZE];
    if (at_start_up) {
        // At start-up name is a directory and the file name is added to it.
        if (!join_path(name ? name : cwd_with_slash(), ALARM_FILE_NAME, path, sizeof path))
            return STATUS_FALSE;
    } else {
        const char* full = expand_file_name(name);
        if (!full) return STATUS_FALSE;
        std::snprintf(path, sizeof path, "%s", full);
    }
    fold_name(path);
    // A missing file returns false without a message.
    if (!fio_exists(path)) return STATUS_FALSE;
    // A file the user already has open stays open after a start-up load.
    const bool was_open = file_is_open(path);
    // The path is queued as the reply to the file-name prompt that efile reads, and the file then
    // becomes current_buffer.
    if (!queue_reply(path) || efile(0, 1) != STATUS_TRUE) return STATUS_FALSE;
    Buffer* bp = current_buffer;
    const LocalTime now = run_host_local_time();
    for (const Line* lp = first_line(bp); lp != bp->header; lp = lp->next) {
        const std::string text = line_string(lp);
        // Lines starting with ';' are comments, and lines too short to hold an alarm are passed
        // over.
        if ((!text.empty() && text[0] == ';') || text.size() < ALARM_LINE_MIN) continue;
        // The first bad line ends the load; alarms already parsed from earlier lines stay on the
        // list.
        if (!alarm_parse(text.c_str(), now)) {
            echo_message("Alarm error [%s]", text.c_str());
            return STATUS_FALSE;
        }
    }
    // Only a file that this load opened is closed again, together with its window.
    if (at_start_up && !was_open) {
        delete_window(ARG_UNIVERSAL, 0);
        delete_buffer(bp);
    }
    echo_message("%s loaded.", path);
    return STATUS_TRUE;
}

void alarm_load_at_start_up(const char* home) {
    alarm_load_file(home, true);
}

void alarm_check() {
    const LocalTime now = run_host_local_time();
    for (Alarm* a = alarm_list; a; a = a->next) {
        if (!alarm_is_due(*a, now)) continue;
        // Marked fired before the popup starts, so a popup that fails is not tried again at the
        // next tick.
        a->fired = 1;
        if (run_popup(a->message) != STATUS_TRUE) {
            char text[512];
            std::snprintf(text, sizeof text, "Alarm failed: %s", a->message);
            term_alert(text, false);
            // Alarms later in the list are not looked at in this check.
            return;
        }
    }
}
