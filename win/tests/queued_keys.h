// The key queue as text, for tests of what the window front end queues:
// codes separated by blanks, a named command in brackets. Takes the keys.
#pragma once

#include <string>

#include "core/base/key_codes.h"
#include "core/display/terminal.h"

inline std::string take_queued_keys() {
    std::string out;
    KeyCode key;
    bool in_name = false;
    while (kbd_dequeue(&key)) {
        if (key == KEY_MENU_COMMAND) {
            out += "[";
            in_name = true;
        } else if (in_name && key == ' ') {
            out += "]";
            in_name = false;
        } else if (in_name) {
            out += char(key);
        } else {
            out += (out.empty() || out.back() == ']' ? "" : " ") + std::to_string(key);
        }
    }
    return out;
}
