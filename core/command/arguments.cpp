// Numeric arguments: C-u (times four, or digits after it), ESC digits and
// ESC -. Each reads the rest of the key sequence itself and calls the
// command it leads to with the argument.
#include "core/command/dispatch.h"
#include "core/command/keymap.h"
#include "core/command/macro.h"
#include "core/text/records.h"

namespace {

bool is_digit_key(KeyCode key) {
    return key >= '0' && key <= '9';
}

// Looks `key` up from the current buffer's top map, reading more keys for
// prefix keys; null when the sequence grows too long.
CommandFn lookup_sequence(KeyCode key) {
    keyseq.count = 0;
    keyseq_push(key);
    return follow_prefixes(top_map_of(current_buffer), key);
}

CommandStatus too_long() {
    keyseq.count = 0;
    return STATUS_ABORT;
}

// Reads digits after the first, returns the first key that is not one.
KeyCode read_digits(int64_t* value) {
    for (;;) {
        KeyCode key = read_key(true);
        if (!is_digit_key(key)) return key;
        *value = *value * 10 + (key - '0');
        if (*value > 32767) *value = 32767;
    }
}

// Records [universal-argument, count, fn] for an argument command `self`.
// Called with an argument by another argument command, it takes over that
// one's count: the count and its own slot go, the marker stays.
void record_argument(CommandFn self, int flags, int16_t count, CommandFn fn,
                     bool replace_own_slot) {
    if (!macro_defining) return;
    bool nested = (flags & ARG_ANY) && macro_drop_argument_of(self);
    if (macro_slot_count() >= MACRO_SLOTS - 1) return;
    if (!nested && replace_own_slot) macro_replace_last(universal_argument);
    macro_record_count(count);
    macro_record(fn);
}

}  // namespace

CommandStatus universal_argument(int flags, int16_t n) {
    int64_t count = (flags & ARG_UNIVERSAL) ? int64_t{4} * n : 4;
    for (;;) {
        count = saturate_count(count);
        KeyCode key = read_key(true);
        keyseq.count = 0;
        keyseq_push(key);
        if (key == '-') return negative_argument(flags, int16_t(count));
        if (is_digit_key(key)) return digit_argument(flags, n);
        CommandFn fn = lookup_sequence(key);
        if (!fn) return too_long();
        if (fn == universal_argument) {
            count *= 4;
            continue;
        }
        record_argument(universal_argument, flags, int16_t(count), fn, false);
        return fn(ARG_UNIVERSAL, int16_t(count));
    }
}

CommandStatus digit_argument(int flags, int16_t) {
    int64_t value = last_key() - '0';
    KeyCode key = read_digits(&value);
    CommandFn fn = lookup_sequence(key);
    if (!fn) return too_long();
    record_argument(digit_argument, flags, int16_t(value), fn, true);
    return fn(ARG_DIGITS, int16_t(value));
}

CommandStatus negative_argument(int flags, int16_t n) {
    int64_t value = 0;
    KeyCode key = read_digits(&value);
    int16_t count = saturate_count(value != 0 ? -value : -int64_t{n});
    CommandFn fn = lookup_sequence(key);
    if (!fn) return too_long();
    record_argument(negative_argument, flags, count, fn, true);
    return fn(ARG_NEGATIVE, count);
}
