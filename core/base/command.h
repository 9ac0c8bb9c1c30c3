// Command signatures, statuses and the flag words every command
// uses.
#pragma once

#include <cstdint>

#include "core/base/key_codes.h"

using CommandStatus = int;
constexpr CommandStatus STATUS_FALSE = 0;
constexpr CommandStatus STATUS_TRUE = 1;
constexpr CommandStatus STATUS_ABORT = 2;

inline CommandStatus status_of(bool ok) {
    return ok ? STATUS_TRUE : STATUS_FALSE;
}

// A command: argument-flag word and signed 16-bit repeat count in, status out.
// A key without an argument calls it with (0, 1).
using CommandFn = CommandStatus (*)(int flags, int16_t n);

// Argument flags.
constexpr int ARG_UNIVERSAL = 0x01;
constexpr int ARG_NEGATIVE = 0x02;
constexpr int ARG_DIGITS = 0x04;
constexpr int ARG_ANY = 0x07;
constexpr int ARG_INTERNAL = 0x08;  // called by another command; stay silent

// Command flags, set in cmd_flags by the running command; the main loop moves
// them to prev_cmd_flags before each command.
constexpr int CFLAG_VMOVE = 0x01;
constexpr int CFLAG_KILL = 0x02;
constexpr int CFLAG_INSERT = 0x04;
constexpr int CFLAG_BUFKILL = 0x08;
constexpr int CFLAG_BUFREAD = 0x10;
constexpr int CFLAG_BUFSTATE = 0x20;

extern int cmd_flags;
extern int prev_cmd_flags;

constexpr int KEYSEQ_MAX = 8;
struct KeySequence {
    int16_t count;
    KeyCode keys[KEYSEQ_MAX];
};
// The keys of the sequence being dispatched, first key first.
extern KeySequence keyseq;

inline KeyCode last_key() {
    return keyseq.count > 0 ? keyseq.keys[keyseq.count - 1] : 0;
}
// Appends a key; false when the sequence is already full.
bool keyseq_push(KeyCode key);

// Repeat counts saturate at +-32767 instead of wrapping.
int16_t saturate_count(int64_t value);
