// Keyboard messages into key codes: the window procedure hands each key-down,
// system key-down, character and system character message here (once
// start-up has finished and no mouse button is held), and the result is
// queued in kbdinput as one key code or one named command. Every key the user
// presses gives exactly one of them, whichever messages the platform sends
// for it.
#pragma once

#include "core/base/command.h"
#include "core/command/key_names.h"

enum class KeyMessage { key_down, sys_key_down, character, sys_character };

// True when a key or a command was queued. F-keys give the codes of
// function_key_code (key_names.h) for a PC keyboard.
bool translate_key(KeyMessage message, unsigned code, KeyModifiers mods);

// Forgets a pending "drop the next character" (for tests).
void key_translate_reset();
