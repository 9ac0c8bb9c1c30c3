// The message half of the echo line, which every layer may call: a message,
// the beep, the fatal error and the out-of-memory report. The echo line in
// core/command carries them out; its prompts and line reader stay there.
#pragma once

#include <cstdint>

// What the echo line shows, so the loop knows whether to clear it.
enum EchoState : int16_t {
    ECHO_CLEAR,   // nothing
    ECHO_SHOWN,   // a message or a prompt
    ECHO_PREFIX,  // the keys of a pending prefix
};
extern EchoState echo_state;

// printf-like: %d %o (int), %ld (int64_t), %s, %c (a key's name), %k (the
// keys of the sequence being dispatched).
void echo_message(const char* format, ...);
// Sounds the terminal's bell.
void echo_beep();
// Ends the program on a broken internal call; the front end restores the
// screen first.
[[noreturn]] void fatal_error(const char* text);
// Shows "Can't get N bytes." for a failed allocation of n bytes.
void report_no_memory(int64_t n);
