// The echo line (the last screen row): messages, questions, the line reader
// with completion of command and buffer names, and the pre-typed default.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/base/command.h"
#include "core/base/messages.h"

extern bool in_prompt;

constexpr int PROMPT_COMMAND = 0x01;  // SPC, TAB and RET complete command names
constexpr int PROMPT_BUFFER = 0x02;   // SPC and TAB complete buffer names
constexpr int PROMPT_FILE = 0x04;     // SPC and TAB list matching files
constexpr int PROMPT_FRESH = 0x08;    // start at column 0 of the echo line
constexpr int PROMPT_CR = 0x10;       // send a carriage return after RET

// While set, messages are not drawn: the echo line keeps what it shows (a
// prompt, a message not seen yet). The idle-time log writer sets it.
extern bool echo_aside;
// Set by every message, cleared when a key is read: the echo line holds
// something the user may not have seen.
extern bool echo_unseen;

void echo_putc(int c);
void echo_erase();

CommandStatus ask_y_or_n(const char* question);
CommandStatus ask_yes_or_no(const char* question);

// Reads a reply into buf (at most size - 1 characters, terminated).
CommandStatus prompt_read(const char* format, char* buf, int size, int flags, ...);
CommandStatus prompt_read_simple(const char* format, char* buf, int size, ...);
void prompt_preset(const char* text);
// Set when keys were dropped because the last reply was full; a file
// prompt then refuses the reply ("File name too long"), and callers that
// read file names through other prompts check it.
extern bool prompt_reply_cut;
extern bool prompt_preset_enabled;

int complt(int flags, KeyCode key, char* buf, int n, int size);
int complete_command_name(char* text, int size, KeyCode key);
KeyCode prompt_escape(KeyCode key);

// The text of the echo line as last formatted (for tests and redraws).
const char* prompt_copy_text();

void echo_reset();
