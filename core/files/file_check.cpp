// Whether a buffer's file changed on disk since it was read or written, and
// the check every text-changing command makes before its edit.
#include "core/files/file_check.h"

#include "core/command/echo.h"
#include "core/display/terminal.h"
#include "core/files/file_io.h"
#include "core/files/host.h"
#include "core/files/save.h"
#include "core/files/visit.h"

// A buffer never read from or written to an existing file (no stamp) never
// counts as changed, nor does a file that is simply gone. Anything else
// counts: a time differing by a nanosecond, another size, another file put
// in its place by a rename, a symbolic link standing where the file was
// (a save would write where it points), and, for a file that did not exist
// when it was visited, anything that has appeared at its name since.
bool file_changed_on_disk(const Buffer* bp) {
    if (!bp->file_name[0]) return false;
    const bool had_stamp = stamp_is_set(bp->file_time);
    if (!had_stamp && !(bp->flags & BUF_NEW_FILE)) return false;
    FileStamp now;
    file_mtime(bp->file_name, &now);
    if (stamp_is_set(now)) return !had_stamp || now != bp->file_time;
    char target[FILE_NAME_SIZE];
    return host_link_target(bp->file_name, target, sizeof target);
}

bool file_edit_check(Buffer* bp) {
    if (!check_timestamps || !file_changed_on_disk(bp)) return true;
    echo_beep();
    if (ask_yes_or_no("File changed on disk! Edit this file") != STATUS_TRUE) return false;
    file_mtime(bp->file_name, &bp->file_time);
    echo_message("Timestamp synced.");
    return true;
}
