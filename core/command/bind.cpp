// Binding keys from the keyboard and from command lines, the commands that
// do it, and the reader of a word the program queued as keys.
#include "core/command/bind.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "core/command/dispatch.h"
#include "core/command/echo.h"
#include "core/command/key_names.h"
#include "core/command/macro.h"
#include "core/text/records.h"

namespace {

constexpr int REPLY_SIZE = 256;
constexpr int COMMAND_REPLY_SIZE = 80;  // command names of at most 79 characters
constexpr int MAP_REPLY_SIZE = 32;      // map names of at most 31 characters
constexpr int DEFINE_KEY_PROMPT_SIZE = 48;
constexpr int KEY_TEXT_SIZE = 160;  // prompt plus the names of the keys typed
constexpr KeyCode KEY_SEQUENCE_ABORTED = -2;

// The map a key leads on to after `key`, turning a key bound to a command
// into a prefix key with a new empty map first. Null after a failure.
Keymap* follow_prefix(Keymap* map, KeyCode key) {
    KeyLookup found = lookup_key(map, key);
    if (!found.fn) return found.prefix_map;
    KeymapElement* bound = nullptr;
    if (set_binding(map, key, nullptr, nullptr, &bound) != STATUS_TRUE) return nullptr;
    return bound->prefix_map;
}

void append_text(char* text, int size, const char* more) {
    size_t length = std::strlen(text);
    if (length + 1 < size_t(size)) std::snprintf(text + length, size_t(size) - length, "%s", more);
}

// Reads the keys of a sequence from the keyboard, echoing "prompt C-x-" while
// it is unfinished; leaves the map holding the last key in *map and the text
// for the command question in text.
KeyCode read_key_sequence(Keymap** map, const char* prompt, char* text, int size) {
    std::snprintf(text, size_t(size), "%s", prompt);
    for (;;) {
        in_prompt = true;
        echo_message("%s", text);
        size_t length = std::strlen(text);
        if (length > 0) text[length - 1] = ' ';
        KeyCode key = read_key(false);
        // A named-command key (a front-end request) is no key to bind: it
        // ends the command and runs after it. ESC starts sequences here.
        if (key != KEY_ESC && prompt_escape(key) == 0) {
            in_prompt = false;
            return KEY_SEQUENCE_ABORTED;
        }
        char name[32];
        key_to_text(name, sizeof name, key);
        append_text(text, size, name);
        in_prompt = false;
        KeyLookup found = lookup_key(*map, key);
        if (found.fn) return key;
        Keymap* next = found.prefix_map;
        if (!next) return -1;
        *map = next;
        append_text(text, size, "-");
    }
}

// A replayed sequence: one key per character of the current reply line.
KeyCode replayed_key_sequence(Keymap** map) {
    char keys[REPLY_SIZE];
    macro_next_text(keys, sizeof keys);
    int count = int(std::strlen(keys));
    if (count == 0) return -1;
    for (int i = 0; i < count - 1; ++i) {
        *map = follow_prefix(*map, static_cast<unsigned char>(keys[i]));
        if (!*map) return -1;
    }
    return static_cast<unsigned char>(keys[count - 1]);
}

}  // namespace

CommandStatus bind_key_interactive(Keymap* map, const char* prompt, bool unbind) {
    if (macro_defining) {
        echo_message("Can't rebind key in macro");
        return STATUS_FALSE;
    }
    char text[KEY_TEXT_SIZE] = "";
    KeyCode key = macro_replaying ? replayed_key_sequence(&map)
                                  : read_key_sequence(&map, prompt, text, sizeof text);
    if (key == KEY_SEQUENCE_ABORTED) return STATUS_ABORT;
    if (key < 0) return STATUS_FALSE;

    CommandFn fn = map_fallthrough;
    Keymap* prefix_map = nullptr;
    if (!unbind) {
        char reply[COMMAND_REPLY_SIZE];
        CommandStatus s = prompt_read("%s to command: ", reply, sizeof reply,
                                      PROMPT_FRESH | PROMPT_COMMAND, text);
        if (s != STATUS_TRUE) return s;
        fn = command_by_name(reply);
        if (!fn) {
            prefix_map = keymap_by_name(reply);
            if (!prefix_map) {
                echo_message("[No Match!]");
                return STATUS_FALSE;
            }
        }
    }
    return set_binding(map, key, fn, prefix_map);
}

CommandStatus bind_key_sequence(Keymap* map, const char* name, const KeyCode* keys, int count) {
    CommandFn fn = map_fallthrough;
    Keymap* prefix_map = nullptr;
    if (name) {
        fn = command_by_name(name);
        if (!fn) {
            prefix_map = keymap_by_name(name);
            if (!prefix_map) {
                echo_message("[No matching function: %s]", name);
                return STATUS_FALSE;
            }
        }
    }
    if (count < 1) return STATUS_FALSE;
    for (int i = 0; i < count - 1; ++i) {
        map = follow_prefix(map, keys[i]);
        if (!map) return STATUS_FALSE;
    }
    return set_binding(map, keys[count - 1], fn, prefix_map);
}

bool read_queued_word(char* buf, int size) {
    int length = 0;
    bool fits = size > 0;
    for (;;) {
        KeyCode key = read_key(false);
        if (key == ' ') break;
        if (key == 7) {  // C-g: nothing more will come
            fits = false;
            break;
        }
        if (key == 17) key = read_key(false);  // C-q: the next key as it is
        if (key < 0 || key > 255) continue;
        if (length < size - 1)
            buf[length++] = char(key);
        else
            fits = false;
    }
    if (size > 0) buf[length] = '\0';
    return fits;
}

CommandStatus global_set_key(int, int16_t) {
    return bind_key_interactive(map_names[MAP_MAIN].map, "Global set key: ", false);
}

CommandStatus local_set_key(int, int16_t) {
    return bind_key_interactive(top_map_of(current_buffer), "Local set key: ", false);
}

CommandStatus global_unset_key(int, int16_t) {
    return bind_key_interactive(map_names[MAP_MAIN].map, "Global unset key: ", true);
}

CommandStatus local_unset_key(int, int16_t) {
    return bind_key_interactive(top_map_of(current_buffer), "Local unset key: ", true);
}

CommandStatus define_key(int, int16_t) {
    char name[MAP_REPLY_SIZE];
    CommandStatus s = prompt_read("Define key map: ", name, sizeof name, PROMPT_FRESH);
    if (s != STATUS_TRUE) return s;
    Keymap* map = keymap_by_name(name);
    if (!map) {
        echo_message("Unknown map %s", name);
        return STATUS_FALSE;
    }
    std::array<char, DEFINE_KEY_PROMPT_SIZE> prompt{};
    int length = std::snprintf(prompt.data(), prompt.size(), "Define key map: %s key: ", name);
    if (length < 0 || length >= int(prompt.size())) return STATUS_FALSE;
    return bind_key_interactive(map, prompt.data(), false);
}
