// Keyboard-macro state: while a definition is in progress the dispatcher,
// the argument commands, self-insert and the prompts record into it; while
// it is replayed the prompts take their replies from its text lines.
#pragma once

#include <cstdint>

#include "core/base/command.h"

extern bool macro_defining;
extern bool macro_replaying;

constexpr int MACRO_SLOTS = 256;
int macro_slot_count();
// Appends a command slot while room remains (fewer than `limit` used).
void macro_record(CommandFn fn);
void macro_record_count(int16_t count);
void macro_replace_last(CommandFn fn);
void macro_drop_last();
// The command in the last slot, or null (none, or a count).
CommandFn macro_last_command();
// When the slots end with [universal-argument, count, fn] (fn called with an
// argument recorded for it), drops the count and fn, keeping the marker.
bool macro_drop_argument_of(CommandFn fn);

// The macro's text lines: typed text and prompt replies.
// Copies the next line into buf (size bytes, terminated) and advances; false
// when no line is left (an empty reply is returned then).
bool macro_next_text(char* buf, int size);
// Appends a reply line while defining; false when it cannot be stored.
bool macro_append_text(const char* text);
void macro_remove_last_text();
// The next text line while replaying, for insert-chars; null when none is
// left.
struct Line;
const Line* macro_take_text_line();
// Appends characters to the last text line (a new line when there is none).
bool macro_extend_text(const char* text, int length);

// A command line's replies: while pushed they stand in for the macro's text
// lines (the prompts take them in order); popping them brings the recorded
// macro's lines back as they were. Lines may hold any bytes; false (nothing
// pushed) when the list cannot be built or another is already pushed.
bool macro_push_replies(const char* const* lines, const int32_t* lengths, int count);
void macro_pop_replies();

CommandStatus start_kbd_macro(int flags, int16_t n);
CommandStatus end_kbd_macro(int flags, int16_t n);
CommandStatus call_last_kbd_macro(int flags, int16_t n);

void macro_reset();
