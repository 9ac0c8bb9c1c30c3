// Idle-time incremental logs. The key wait calls this after every idle
// interval; it writes the logs of changed buffers whatever is going on, as
// the text is safest on disk, but uses the echo line only between commands,
// outside prompts, and when the line holds nothing the user has not seen
// (a message shown since the last key). Otherwise the messages are kept off
// the screen, and a log that failed is tried again at a later pause, where
// its failure can be shown.
#include "core/files/idle_logs.h"

#include "core/command/dispatch.h"
#include "core/command/echo.h"
#include "core/command/macro.h"
#include "core/display/redisplay.h"
#include "core/files/file_io.h"
#include "core/files/inc_log.h"
#include "core/files/log_list.h"
#include "core/text/buffers.h"

namespace {

bool writing = false;

bool any_log_pending() {
    for (Buffer* bp = buffer_list; bp; bp = bp->next)
        if (bp->file_name[0] && (bp->flags & BUF_LOG_PENDING)) return true;
    // A list that could not be written is tried again too.
    return log_list_due();
}

}  // namespace

void write_logs_when_idle() {
    // The file layer has one open file, and a macro replays without waits.
    if (writing || fio_busy() || macro_replaying || !any_log_pending()) return;
    writing = true;
    const bool echo_free = awaiting_command && !in_prompt && !echo_unseen;
    if (echo_free) {
        write_incremental_logs();
        redisplay();
    } else {
        echo_aside = true;
        write_incremental_logs_aside();
        echo_aside = false;
    }
    writing = false;
}

void write_pending_logs() {
    if (writing || fio_busy() || !any_log_pending()) return;
    writing = true;
    echo_aside = true;
    write_incremental_logs_aside();
    echo_aside = false;
    writing = false;
}
