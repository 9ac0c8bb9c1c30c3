// describe-key-briefly and help-help: both read keys themselves, so a
// named-command key arriving meanwhile (a front-end request) ends them and
// runs once they are over.
#include "core/command/help.h"

#include <cstdio>
#include <cstring>

#include "core/command/dispatch.h"
#include "core/command/echo.h"
#include "core/command/key_names.h"
#include "core/command/keymap.h"
#include "core/command/macro.h"
#include "core/text/chars.h"
#include "core/text/records.h"

namespace {

constexpr KeyCode KEY_HELP = 8;  // C-h, the key that leads to "help"
// The prompt and the names of at most KEYSEQ_MAX keys, each with a dash.
constexpr int DESCRIBE_TEXT_SIZE = 32 + KEYSEQ_MAX * 24;

// A named-command key is put back to run after the command and reads as 0.
// ESC is kept: it is the first key of the sequences these commands read.
KeyCode filter_key(KeyCode key) {
    return key == KEY_ESC ? key : prompt_escape(key);
}

void append(char* text, const char* more) {
    size_t length = std::strlen(text);
    std::snprintf(text + length, size_t(DESCRIBE_TEXT_SIZE) - length, "%s", more);
}

// Walks all of keyseq through map: the command found for its last key, or
// null with *reached set when every key was a prefix key. A command found
// for an earlier key, or a key leading nowhere, counts as unbound.
CommandFn walk_keys(Keymap* map, Keymap** reached) {
    for (int i = 0; i < keyseq.count; ++i) {
        KeyLookup found = lookup_key(map, keyseq.keys[i]);
        if (found.fn) return i == keyseq.count - 1 ? found.fn : map_fallthrough;
        map = found.prefix_map;
        if (!map) return map_fallthrough;
    }
    *reached = map;
    return nullptr;
}

}  // namespace

CommandStatus describe_key_briefly(int, int16_t) {
    if (macro_replaying) return STATUS_TRUE;
    char text[DESCRIBE_TEXT_SIZE] = "Describe key briefly: ";
    keyseq.count = 0;
    const Buffer* bp = current_buffer;
    int entry = bp->mode_count;
    Keymap* map = bp->modes[entry]->map;
    CommandFn answer = map_fallthrough;
    // Like the dispatcher, a sequence ends after KEYSEQ_MAX keys.
    while (keyseq.count < KEYSEQ_MAX) {
        in_prompt = true;
        echo_message("%s", text);
        text[std::strlen(text) - 1] = ' ';
        KeyCode key = filter_key(read_key(false));
        in_prompt = false;
        if (key == 0) return STATUS_ABORT;
        keyseq_push(key);
        char name[32];
        key_to_text(name, sizeof name, key);
        append(text, name);

        KeyLookup found = lookup_key(map, key);
        if (found.fn == map_fallthrough && is_upper(key & 0xFF) && key < 256)
            found = lookup_key(map, KeyCode(key + 32));
        CommandFn fn = found.fn;
        if (!fn) {
            map = found.prefix_map;
            if (!map) break;
            append(text, "-");
            continue;
        }
        if (fn != map_fallthrough) {
            answer = fn;
            break;
        }
        // Not bound here: the lower maps of the mode list, down to the base.
        Keymap* prefix = nullptr;
        while (entry > 0 && !prefix) {
            --entry;
            Keymap* reached = nullptr;
            fn = walk_keys(bp->modes[entry]->map, &reached);
            if (!fn)
                prefix = reached;
            else if (fn != map_fallthrough)
                break;
        }
        if (prefix) {
            map = prefix;
            append(text, "-");
            continue;
        }
        if (fn && fn != map_fallthrough) answer = fn;
        break;
    }

    if (answer == map_fallthrough)
        echo_message("%k is not bound to any function");
    else if (const char* name = command_name_of(answer))
        echo_message("%k runs the command '%s'", name);
    else
        echo_message("%k is bound to an unnamed function");
    return STATUS_TRUE;
}

CommandStatus help_help(int flags, int16_t n) {
    Keymap* help = keymap_by_name("help");
    if (!help) return STATUS_FALSE;
    echo_message("a b c: ");
    CommandFn fn = nullptr;
    KeyCode key = 0;
    for (;;) {
        key = prompt_escape(read_key(false));
        if (key == 0) return STATUS_ABORT;
        fn = lookup_key(help, key).fn;
        if (fn && fn != help_help) break;
    }
    if (macro_defining && macro_slot_count() < MACRO_SLOTS) macro_replace_last(fn);
    // The command runs as if C-h and the key had been typed.
    keyseq.count = 0;
    keyseq_push(KEY_HELP);
    keyseq_push(key);
    return fn(flags, n);
}
