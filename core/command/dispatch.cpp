// The dispatcher: reads one key sequence, follows prefix maps from the
// current buffer's top map, and, when a map has no binding, searches the
// lower maps of the buffer's mode list (map_fallthrough).
#include "core/command/dispatch.h"

#include "core/command/echo.h"
#include "core/command/extended.h"
#include "core/command/keymap.h"
#include "core/command/macro.h"
#include "core/display/terminal.h"
#include "core/text/chars.h"
#include "core/text/records.h"

namespace {

// A sequence longer than keyseq can hold is unbound: the keys typed ahead
// come back after the beep.
CommandStatus unbound_sequence() {
    KeyCode k = last_key();
    keyseq.count = 0;
    kbd_set_aside(false);
    if (k == KEY_MENU_COMMAND) kbd_enqueue(k);
    return STATUS_ABORT;
}

// Reads the next key with echo and follows prefix maps from `map`.
CommandFn read_rest(Keymap* map) {
    KeyCode key = read_key(true);
    return keyseq_push(key) ? follow_prefixes(map, key) : nullptr;
}

// Walks keyseq[0 .. count) through map. Returns the command found and sets
// *at to the index of the key it was found for; null with *map_out set to
// the prefix map reached when every key was a prefix key.
CommandFn walk_sequence(Keymap* map, int count, int* at, Keymap** map_out) {
    for (int i = 0; i < count; ++i) {
        KeyLookup found = lookup_key(map, keyseq.keys[i]);
        if (found.fn) {
            *at = i;
            return found.fn;
        }
        map = found.prefix_map;
        if (!map) {
            *at = i;
            return map_fallthrough;
        }
    }
    *map_out = map;
    return nullptr;
}

// The dispatcher recorded map_fallthrough for the sequence, unless the
// slots were full: only that slot takes the command found.
void record_found(CommandFn fn) {
    if (!macro_defining || macro_last_command() != map_fallthrough) return;
    if (fn == run_named_command)
        macro_drop_last();  // it records the command it runs itself
    else
        macro_replace_last(fn);
}

}  // namespace

CommandFn follow_prefixes(Keymap* map, KeyCode key) {
    for (;;) {
        KeyLookup found = lookup_key(map, key);
        if (found.fn) return found.fn;
        map = found.prefix_map;
        if (!map) return map_fallthrough;
        key = read_key(true);
        if (!keyseq_push(key)) return nullptr;
    }
}

CommandStatus dispatch_key() {
    keyecho_reset();
    keyseq.count = 0;
    CommandFn fn = read_rest(top_map_of(current_buffer));
    if (!fn) return unbound_sequence();
    if (macro_defining && macro_slot_count() < MACRO_SLOTS && fn != run_named_command)
        macro_record(fn);
    return fn(0, 1);
}

CommandStatus keyboard_quit(int, int16_t) {
    return STATUS_ABORT;
}

CommandStatus map_fallthrough(int flags, int16_t n) {
    Buffer* bp = current_buffer;
    int entry = bp->mode_count;
    for (;;) {
        Keymap* map = bp->modes[entry]->map;
        // Case fallback: the same sequence with its last key in lower case.
        KeyCode last = last_key();
        if (keyseq.count > 0 && is_upper(last & 0xFF)) {
            int at = 0;
            Keymap* reached = map;
            CommandFn fn = walk_sequence(map, keyseq.count - 1, &at, &reached);
            if (!fn) {
                KeyLookup found = lookup_key(reached, KeyCode((last & 0xFF) + 32));
                fn = found.fn;
                if (!fn) {
                    Keymap* sub = found.prefix_map;
                    fn = sub ? read_rest(sub) : map_fallthrough;
                    if (!fn) return unbound_sequence();
                }
                if (fn != map_fallthrough) {
                    record_found(fn);
                    return fn(flags, n);
                }
            }
        }
        // Next entry down.
        if (entry == 0) return unbound_sequence();
        --entry;
        map = bp->modes[entry]->map;
        int at = 0;
        Keymap* reached = map;
        CommandFn fn = walk_sequence(map, keyseq.count, &at, &reached);
        if (!fn) {
            fn = read_rest(reached);
            if (!fn) return unbound_sequence();
            at = keyseq.count - 1;
        }
        if (fn == map_fallthrough || at < keyseq.count - 1) continue;
        record_found(fn);
        return fn(flags, n);
    }
}

void queue_command_name(const char* name) {
    if (macro_defining) {
        if (!name || !*name) return;
        kbd_enqueue(KeyCode(KEY_META + 'X'));
        kbd_enqueue_string(name);
        kbd_enqueue(13);
        return;
    }
    kbd_enqueue(KEY_MENU_COMMAND);
    kbd_enqueue_string(name);
    kbd_enqueue(' ');
}

CommandStatus run_named_command(int, int16_t) {
    char name[129];
    int length = 0;
    for (;;) {
        KeyCode key = read_key(false);
        if (key == ' ' || key == 0) break;
        // What does not fit is read and dropped, so it cannot run as typed keys.
        if (length < 128) name[length++] = char(key);
    }
    name[length] = '\0';
    if (length == 0) return STATUS_TRUE;
    if (!macro_defining) return named_command(name, 0, 1);
    queue_command_name(name);
    return STATUS_TRUE;
}
