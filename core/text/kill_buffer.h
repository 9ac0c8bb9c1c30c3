// The kill buffer: the single program-wide store of killed text. The text is
// kill_buf[kill_start .. kill_used); line ends are stored as 10. The block
// grows in steps of 1024 bytes up to 64,512 bytes, forward growth leaving 256
// bytes free at the front for later backward kills.
#pragma once

#include <cstdint>

#include "core/base/command.h"

constexpr int32_t KILL_STEP = 1024;
constexpr int32_t KILL_MAX = 64512;

void kill_clear();
// Frees the block without a message; the start state, for tests.
void kill_reset();
bool kill_grow(bool backward);
// Where killed text goes.
enum KillMode {
    KILL_NONE,     // nowhere: a plain deletion
    KILL_APPEND,   // after the kill buffer's text (killing forward)
    KILL_PREPEND,  // before it (killing backward)
};
bool kinsert(int c, KillMode direction);
// Copies n characters to the end (or the front) in one piece, growing first;
// false with nothing stored when they do not fit.
bool kill_append(const unsigned char* text, int32_t n);
bool kill_prepend(const unsigned char* text, int32_t n);
// The i-th stored character, or -1 past the end.
int kill_char(int32_t i);
int32_t kill_length();
const unsigned char* kill_text();
// Start and end indices, for invariant checks.
int32_t kill_start_index();
int32_t kill_used_index();
int32_t kill_size_value();

// The kill run rule: empty the kill buffer unless the previous command
// killed, and mark this command as a kill.
void start_kill_run();
