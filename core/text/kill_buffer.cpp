/*
 * Holds killed text in one growable block with the live text at kill_buf[kill_start, kill_used)
 * inside kill_size bytes, so text can be added at either end without moving the rest. Forward
 * kills write at kill_used and backward kills write just before kill_start. When the needed side
 * is full, kill_grow copies the text into a block one KILL_STEP larger. start_kill_run ties the
 * store to the command flags, so a kill directly after another kill extends the same text.
 */
#include "core/text/kill_buffer.h"

#include <cstdlib>
#include <cstring>

#include "core/base/memory.h"
#include "core/base/messages.h"
#include "core/text/records.h"

namespace {

unsigned char* kill_buf = nullptr;
int32_t kill_used = 0;
int32_t kill_size = 0;
int32_t kill_start = 0;

}  // namespace

// Unlike kill_reset, this shows a message, and only when a block existed.
void kill_clear() {
    if (kill_buf) {
        echo_message("Garbage collecting...");
        mem_release(kill_buf);
        kill_buf = nullptr;
    }
    kill_used = kill_size = kill_start = 0;
}

void kill_reset() {
    mem_release(kill_buf);
    kill_buf = nullptr;
    kill_used = kill_size = kill_start = 0;
}

bool kill_grow(bool backward) {
    // The block never reaches 65,536 bytes.
    if ((kill_size & 0xFFFF) + KILL_STEP > 0xFFFF) {
        echo_message("Kill buffer size at maximum.");
        return false;
    }
    int32_t new_size = kill_size + KILL_STEP;
    auto* block = static_cast<unsigned char*>(mem_alloc(size_t(new_size)));
    if (!block) {
        report_no_memory(new_size);
        return false;
    }
    // Backward growth puts the whole new step in front of the text, for example start 0 moves to
    // 1024. Forward growth restarts the text at 256, leaving that room for later backward kills.
    int32_t new_start = backward ? kill_start + KILL_STEP : 256;
    int32_t length = kill_used - kill_start;
    if (length > 0) std::memcpy(block + new_start, kill_buf + kill_start, size_t(length));
    mem_release(kill_buf);
    kill_buf = block;
    kill_size = new_size;
    kill_used = new_start + length;
    kill_start = new_start;
    return true;
}

bool kinsert(int c, KillMode direction) {
    if (direction == KILL_APPEND) {
        if (kill_used == kill_size && !kill_grow(false)) return false;
        kill_buf[kill_used++] = static_cast<unsigned char>(c);
        return true;
    }
    if (direction == KILL_PREPEND) {
        if (kill_start == 0 && !kill_grow(true)) return false;
        kill_buf[--kill_start] = static_cast<unsigned char>(c);
        return true;
    }
    // Any other mode, KILL_NONE included, is a caller error.
    fatal_error("Broken kinsert call");
}

bool kill_append(const unsigned char* text, int32_t n) {
    // Grows as many steps as needed before copying, so a failure leaves the stored text as it was.
    while (kill_size - kill_used < n)
        if (!kill_grow(false)) return false;
    if (n > 0) std::memcpy(kill_buf + kill_used, text, size_t(n));
    kill_used += n;
    return true;
}

bool kill_prepend(const unsigned char* text, int32_t n) {
    // kill_start is the free room in front of the text.
    while (kill_start < n)
        if (!kill_grow(true)) return false;
    kill_start -= n;
    if (n > 0) std::memcpy(kill_buf + kill_start, text, size_t(n));
    return true;
}

// The index counts from kill_start; negative i also gives -1.
int kill_char(int32_t i) {
    if (i < 0 || i >= kill_used - kill_start) return -1;
    return kill_buf[kill_start + i];
}

int32_t kill_length() {
    return kill_used - kill_start;
}
const unsigned char* kill_text() {
    return kill_buf ? kill_buf + kill_start : nullptr;
}
int32_t kill_start_index() {
    return kill_start;
}
int32_t kill_used_index() {
    return kill_used;
}
int32_t kill_size_value() {
    return kill_size;
}

void start_kill_run() {
    // prev_cmd_flags holds the previous command's flags; setting CFLAG_KILL lets the next command
    // continue this run.
    if (!(prev_cmd_flags & CFLAG_KILL)) kill_clear();
    cmd_flags |= CFLAG_KILL;
}
