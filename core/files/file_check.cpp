// Whether a buffer's file changed on disk since it was read or written, and
// the check every text-changing command makes before its edit.
#include "core/files/file_check.h"

#include "core/command/echo.h"
#include "core/display/terminal.h"
#include "core/files/file_io.h"
#include "core/files/save.h"
#include "core/files/visit.h"

// A buffer never read from or written to an existing file (time 0) never
// counts as changed, nor does a file that is gone.
bool file_changed_on_disk(const Buffer* bp) {
    if (!bp->file_name[0] || bp->file_time == 0) return false;
    int64_t time;
    file_mtime(bp->file_name, &time);
    return time != 0 && time != bp->file_time;
}

bool file_edit_check(Buffer* bp) {
    if (!check_timestamps || !file_changed_on_disk(bp)) return true;
    echo_beep();
    if (ask_yes_or_no("File changed on disk! Edit this file") != STATUS_TRUE) return false;
    file_mtime(bp->file_name, &bp->file_time);
    echo_message("Timestamp synced.");
    return true;
}
