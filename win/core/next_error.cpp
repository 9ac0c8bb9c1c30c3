// next-error: shows the log in another window, moves its dot to the next
// compiler message and visits that file at that line. The file name and the
// line number are typed into the visiting commands' prompts quoted, as any
// reply the program types: a log line cannot run editor commands.
#include <cstdio>
#include <cstring>

#include "core/command/echo.h"
#include "core/command/queue_reply.h"
#include "core/edit/motion.h"
#include "core/editor/buffer_cmds.h"
#include "core/files/buffer_ops.h"
#include "core/files/file_names.h"
#include "core/files/visit.h"
#include "core/text/buffers.h"
#include "win/core/error_scan.h"
#include "win/core/run_program.h"
#include "win/core/shell_commands.h"

CommandStatus next_error(int, int16_t) {
    Buffer* log = find_buffer(SHELL_LOG_NAME, false);
    if (!log) {
        echo_message("Can't find log file [%s].", SHELL_LOG_NAME);
        return STATUS_FALSE;
    }
    Window* log_window = reveal_buffer(log);
    if (!log_window) return STATUS_FALSE;
    select_window(log_window);
    cmd_flags |= CFLAG_BUFSTATE;
    ErrorPlace place;
    if (!find_next_error(&place)) {
        echo_message("No more errors found.");
        return STATUS_TRUE;
    }
    // Relative names in the log are the log's directory's.
    char dir[PATH_SIZE];
    buffer_dir(dir, sizeof dir, log);
    change_dir(dir);
    if (place.file[0] && queue_reply(place.file)) {
        if (find_buffer(place.file, false))
            switch_to_buffer_other_window(0, 1);
        else
            efile(0, 1);
    }
    if (place.line[0] && queue_reply(place.line)) goto_line(0, 1);
    const Line* message = log_window->dot_line;
    char text[512];
    const size_t used = size_t(message->used);
    const size_t n = used < sizeof text ? used : sizeof text - 1;
    std::memcpy(text, line_text(message), n);
    text[n] = '\0';
    echo_message("%s", text);
    return STATUS_TRUE;
}
