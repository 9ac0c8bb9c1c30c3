// Running files and buffers of command lines. The lines are gathered first
// and run afterwards: a command they run may itself read or write a file
// through the file layer, which holds one open file at a time, or change
// the buffer being loaded.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/base/memory.h"
#include "core/command/bind.h"
#include "core/command/echo.h"
#include "core/display/terminal.h"
#include "core/files/file_io.h"
#include "core/files/file_names.h"
#include "core/text/records.h"

namespace {

constexpr int LOAD_LINE_SIZE = 255;  // a file's lines: at most 254 characters
constexpr int32_t BUFFER_LINE_MAX = 255;

// Command lines, each terminated, one after another in one block.
struct LineBatch {
    char* text = nullptr;
    size_t used = 0;
    size_t capacity = 0;
    int count = 0;

    ~LineBatch() { mem_release(text); }

    // A line stops at its first NUL, as a command line would.
    bool add(const unsigned char* line, int32_t length) {
        const void* nul = std::memchr(line, 0, size_t(length));
        if (nul) length = int32_t(static_cast<const unsigned char*>(nul) - line);
        size_t needed = used + size_t(length) + 1;
        if (needed > capacity) {
            size_t grown = capacity ? capacity * 2 : 1024;
            while (grown < needed) grown *= 2;
            auto* bigger = static_cast<char*>(mem_realloc(text, grown));
            if (!bigger) {
                report_no_memory(int64_t(grown));
                return false;
            }
            text = bigger;
            capacity = grown;
        }
        std::memcpy(text + used, line, size_t(length));
        text[used + size_t(length)] = '\0';
        used = needed;
        ++count;
        return true;
    }

    // The line after `line` (the first for null).
    const char* next(const char* line) const { return line ? line + std::strlen(line) + 1 : text; }
};

// How reading a file of command lines ended.
struct FileLines {
    LineBatch complete;  // lines ended by a line end
    unsigned char last[LOAD_LINE_SIZE];
    int last_length = 0;       // the text after the last line end
    bool reached_end = false;  // false: a read error, a long line, no memory
};

void read_command_lines(FileLines* lines) {
    for (;;) {
        int length = 0;
        int status = fio_read_line(lines->last, LOAD_LINE_SIZE, &length);
        if (status == FS_OK) {
            if (!lines->complete.add(lines->last, length)) return;
            continue;
        }
        if (status == FS_EOF) {
            lines->last_length = length;
            lines->reached_end = true;
        }
        return;
    }
}

// Runs the complete lines; false when the user chose to stop after a failure.
bool run_complete_lines(const LineBatch& batch) {
    const char* line = nullptr;
    for (int i = 0; i < batch.count; ++i) {
        line = batch.next(line);
        if (run_command_line(line) == STATUS_TRUE) continue;
        echo_beep();
        char question[LOAD_LINE_SIZE + 32];
        std::snprintf(question, sizeof question, "Error exec'ing [%s]. Continue", line);
        if (ask_y_or_n(question) != STATUS_TRUE) return false;
    }
    return true;
}

}  // namespace

CommandStatus load_file(const char* name) {
    const char* expanded = expand_file_name(name);
    if (!expanded) return STATUS_FALSE;
    char full[PATH_SIZE];
    std::snprintf(full, sizeof full, "%s", expanded);
    if (fio_open_read(full) != FS_OK) return STATUS_FALSE;
    echo_message("Load file %s... executing", full);
    FileLines lines;
    read_command_lines(&lines);
    fio_close();
    bool went_on = run_complete_lines(lines.complete);
    echo_message("Done.");

    if (!went_on || !lines.reached_end) return STATUS_FALSE;
    if (lines.last_length == 0) return STATUS_TRUE;
    char last[LOAD_LINE_SIZE + 1];
    std::memcpy(last, lines.last, size_t(lines.last_length));
    last[lines.last_length] = '\0';
    return run_command_line(last);
}

CommandStatus load_buffer(int, int16_t) {
    LineBatch batch;
    bool too_long = false;
    const Buffer* bp = current_buffer;
    for (const Line* lp = first_line(bp); lp != bp->header; lp = lp->next) {
        if (lp->used > BUFFER_LINE_MAX) {
            too_long = true;
            break;
        }
        if (!batch.add(line_text(lp), lp->used)) return STATUS_FALSE;
    }
    const char* line = nullptr;
    for (int i = 0; i < batch.count; ++i) {
        line = batch.next(line);
        CommandStatus s = run_command_line(line);
        if (s != STATUS_TRUE) return s;
    }
    return status_of(!too_long);
}

CommandStatus load_file_command(int, int16_t) {
    char name[256];
    prompt_preset(cwd_with_slash());
    CommandStatus s = prompt_read_simple("Load file: ", name, sizeof name);
    if (s != STATUS_TRUE) return s;
    if (prompt_reply_cut) {
        echo_message("File name too long");
        return STATUS_FALSE;
    }
    return load_file(name);
}
