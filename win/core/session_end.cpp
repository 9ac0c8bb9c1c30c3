/*
 * Answers whether the session may end: changed buffers are saved one by one, and the logs are
 * cleaned up only when none stayed unsaved.
 */
#include "win/core/session_end.h"

#include "core/files/inc_log.h"
#include "core/files/save.h"
#include "core/text/buffers.h"

bool session_has_changes() {
    return save_some(SAVE_SOME_CHECK) == SAVE_SOME_UNSAVED;
}

bool session_end(bool save) {
    bool unsaved = false;
    if (save) {
        for (Buffer* bp = buffer_list; bp; bp = bp->next) {
            // A buffer with no file name or no change is skipped, so it never holds the session
            // back.
            if (!bp->file_name[0] || !(bp->flags & BUF_CHANGED)) continue;
            if (buffer_save(bp) != STATUS_TRUE) unsaved = true;
        }
    }
    if (unsaved) {
        // The process may end as soon as this answer is given.
        write_incremental_logs();
        return false;
    }
    cleanup_logs();
    return true;
}
