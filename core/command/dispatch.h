// Key reading and command dispatch: the key reader with its push-back slot
// and prefix echo, the dispatcher that follows prefix maps through the
// current buffer's mode list, the named-command key, and the commands that
// read numeric arguments and insert typed characters.
#pragma once

#include "core/base/command.h"

KeyCode read_key(bool echo);
void unread_key(KeyCode key);
// True while a key waits in the push-back slot.
bool key_pending();
// True when the ESC just read came by itself: not the first half of a META
// key and with no key typed along with it waiting behind it. A front end
// hands over a key typed with Alt, or the key that arrived in the same read
// as an ESC, as a META key.
bool escape_alone();
CommandStatus dispatch_key();
// Looks key (already the last of keyseq) up in map, reading more keys with
// echo while they are prefix keys; null when the sequence grows too long.
struct Keymap;
CommandFn follow_prefixes(Keymap* map, KeyCode key);
void queue_command_name(const char* name);

CommandStatus keyboard_quit(int flags, int16_t n);
CommandStatus run_named_command(int flags, int16_t n);
CommandStatus universal_argument(int flags, int16_t n);
CommandStatus digit_argument(int flags, int16_t n);
CommandStatus negative_argument(int flags, int16_t n);

// The echo text of the pending key sequence.
void keyecho_reset();
// Set by the main loop while it waits for the first key of a command,
// cleared by the key reader when a key comes: the idle-time log writer may
// then use the echo line and redraw, as no command is in progress.
extern bool awaiting_command;
const char* keyecho_text();

void dispatch_reset();
