// Mode lists: entry 0 is the base map, entries 1..count the modes in the
// order they were switched on, at most three of them. The same rules serve
// a buffer's list and the default list new buffers copy, except that the
// default list's base entry may be named like any other: it is still never
// removed.
#include "core/command/modes.h"

#include "core/command/echo.h"
#include "core/command/keymap.h"
#include "core/text/records.h"

namespace {

constexpr int MODE_REPLY_SIZE = 32;
constexpr int MODES_MAX = MAX_MODES - 1;

// The index of m among list[first..count], or -1.
int find_mode(const MapName* const* list, int count, const MapName* m, int first) {
    for (int i = first; i <= count; ++i)
        if (list[i] == m) return i;
    return -1;
}

// Switches m on (n > 0) or off in a mode list; false after "Too many modes".
bool set_mode(const MapName** list, int16_t* count, const MapName* m, int16_t n) {
    if (n > 0) {
        if (find_mode(list, *count, m, 0) >= 0) return true;
        if (*count >= MODES_MAX) {
            echo_message("Too many modes");
            return false;
        }
        list[++*count] = m;
        return true;
    }
    int at = find_mode(list, *count, m, 1);
    if (at < 0) return true;
    for (int i = at; i < *count; ++i) list[i] = list[i + 1];
    list[(*count)--] = nullptr;
    return true;
}

const MapName* mode_named(const char* name) {
    const MapName* m = map_by_name(name);
    if (!m) echo_message("Can't find mode %s", name);
    return m;
}

}  // namespace

CommandStatus switch_mode(int flags, int16_t n, const char* name) {
    const MapName* m = mode_named(name);
    if (!m) return STATUS_FALSE;
    Buffer* bp = current_buffer;
    if (!(flags & ARG_ANY) && find_mode(bp->modes, bp->mode_count, m, 0) >= 0) n = 0;
    return status_of(set_mode(bp->modes, &bp->mode_count, m, n));
}

CommandStatus auto_fill_mode(int flags, int16_t n) {
    return switch_mode(flags, n, "fill");
}

CommandStatus auto_indent_mode(int flags, int16_t n) {
    return switch_mode(flags, n, "indent");
}

CommandStatus cmode(int flags, int16_t n) {
    return switch_mode(flags, n, "C");
}

CommandStatus overwrite_mode(int flags, int16_t n) {
    CommandStatus s = switch_mode(flags, n, "overwrite");
    if (s != STATUS_TRUE) return s;
    bool on = (flags & ARG_ANY) ? n > 0 : !(current_buffer->flags & BUF_OVERWRITE);
    if (on)
        current_buffer->flags |= BUF_OVERWRITE;
    else
        current_buffer->flags &= uint16_t(~BUF_OVERWRITE);
    return STATUS_TRUE;
}

CommandStatus set_default_mode(int flags, int16_t n) {
    char name[MODE_REPLY_SIZE];
    if (prompt_read("Set Default Mode: ", name, sizeof name, PROMPT_FRESH) != STATUS_TRUE)
        return STATUS_ABORT;
    const MapName* m = mode_named(name);
    if (!m) return STATUS_FALSE;
    if (!(flags & ARG_ANY) && find_mode(default_modes, default_mode_count, m, 0) >= 0) n = 0;
    if (!set_mode(default_modes, &default_mode_count, m, n)) return STATUS_FALSE;
    if (m == &map_names[MAP_OVERWRITE]) {
        if (n > 0)
            default_flags |= BUF_OVERWRITE;
        else
            default_flags &= uint8_t(~BUF_OVERWRITE);
    }
    return STATUS_TRUE;
}
