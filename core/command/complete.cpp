// Completion in the line reader: command names through the sorted command
// table, buffer names through the buffer list, and the bracketed notes
// (" [No match]", " [Ambiguous]") shown briefly after the reply.
#include <climits>
#include <cstring>

#include "core/command/echo.h"
#include "core/command/echo_internal.h"
#include "core/display/terminal.h"
#include "core/text/chars.h"
#include "core/text/records.h"

// The note ends two columns before the right edge, as every echo-line text.
static void show_note(const char* note) {
    int col = cursor_col;
    for (const char* p = note; *p; ++p) echo_putc(static_cast<unsigned char>(*p));
    term_flush();
    term_pause(1);
    echo_cut_back(col);
    term_flush();
}

// Further characters, from position n, in which two names agree; with word
// set, the count stops just after the first character that ends a word.
static int agreement(const char* name, const char* other, int n, bool word) {
    int i = n;
    while (name[i] && name[i] == other[i]) {
        ++i;
        if (word && !is_word(static_cast<unsigned char>(name[i - 1]))) break;
    }
    return i - n;
}

static int complete_buffer_name(KeyCode key, char* buf, int n, int size) {
    int matches = 0;
    int result = INT_MAX;
    const char* last = nullptr;
    for (const Buffer* bp = buffer_list; bp; bp = bp->next) {
        const char* name = bp->name;
        int length = int(std::strlen(name));
        if (length < n || std::memcmp(name, buf, size_t(n)) != 0) continue;
        int agreed = length == n ? -1 : agreement(name, last ? last : name, n, key == ' ');
        if (agreed < result) result = agreed;
        ++matches;
        last = name;
    }
    if (matches == 0) {
        show_note(" [No match]");
        return 0;
    }
    if (matches > 1 && result == 0) {
        show_note(" [Ambiguous]");
        return 0;
    }
    if (result == -1 && matches > 1 && key == ' ') result = 1;
    int added = 0;
    int available = int(std::strlen(last)) - n;
    for (; added < result && added < available; ++added) {
        if (n + added >= size - 1) {
            buf[n + added] = '\0';
            echo_message("Echo line overflow!");
            term_pause(1);
            prompt_redraw(buf, n + added);
            break;
        }
        buf[n + added] = last[n + added];
        echo_putc(static_cast<unsigned char>(buf[n + added]));
    }
    buf[n + added] = '\0';
    term_flush();
    if (result >= 0) return added;
    return key == '\r' ? -1 : 0;
}

int complt(int flags, KeyCode key, char* buf, int n, int size) {
    if (n < 0 || n >= size) return 0;
    if (flags & PROMPT_COMMAND) {
        buf[n] = '\0';
        int added = complete_command_name(buf, size, key);
        if (added > 0) {
            for (int i = n; i < n + added; ++i) echo_putc(static_cast<unsigned char>(buf[i]));
            term_flush();
            return added;
        }
        if (added == 0 || added == -1) return added;
        show_note(added == -3 ? " [Ambiguous]" : added == -2 ? " [No match]" : " [Internal error]");
        return 0;
    }
    if (!(flags & PROMPT_BUFFER)) fatal_error("broken complt call: flags");
    if (key != '\t' && key != '\r' && key != ' ') fatal_error("broken complt call: c");
    return complete_buffer_name(key, buf, n, size);
}
