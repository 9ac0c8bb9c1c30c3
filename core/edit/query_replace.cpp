// Query replace. The matching is the forward search's (letters in either
// case, line ends as line feeds); the search after a replacement starts
// behind the inserted text, so the replacement is never searched itself.
#include "core/edit/query_replace.h"

#include <cstdint>
#include <cstring>

#include "core/base/messages.h"
#include "core/command/dispatch.h"
#include "core/command/echo.h"
#include "core/command/macro.h"
#include "core/display/redisplay.h"
#include "core/edit/replace_text.h"
#include "core/edit/search.h"
#include "core/text/records.h"

namespace {

constexpr int REPLACEMENT_SIZE = 80;

struct Replacing {
    int32_t pattern_length;
    const char* replacement;
    bool exact;     // insert as typed instead of following the match's case
    int32_t count;  // replacements made
};

bool replace_match(Replacing& r) {
    if (!replace_text(r.pattern_length, r.replacement, r.exact)) return false;
    ++r.count;
    return true;
}

CommandStatus report_count(const Replacing& r) {
    current_window->flags |= WIN_HARD;
    redisplay();
    if (r.count == 0)
        echo_message("(No replacements done)");
    else if (r.count == 1)
        echo_message("(1 replacement done)");
    else
        echo_message("(%ld replacements done)", int64_t(r.count));
    return STATUS_TRUE;
}

enum class Next { ask, stop, fail };

// Acts on one answer for the match before dot.
Next answer(Replacing& r, KeyCode typed) {
    // An ESC pressed by itself ends the command now; waiting for a key to
    // go with it would leave the user looking at a question that seems
    // ignored.
    if (typed == KEY_ESC && escape_alone()) return Next::stop;
    const KeyCode key = prompt_escape(typed);
    // A named-command key is put back to run afterwards, as after ESC.
    if (typed == KEY_MENU_COMMAND || key == KEY_ESC) return Next::stop;
    if (key > 127 || key < 0) {
        echo_message("<SP> replace, [.] rep-end, <DEL> don't, [!] repl rest <ESC> quit");
        return Next::ask;
    }
    switch (key & 0xFF) {
        case KEY_SPC:
        case 'y':
        case 'Y':
            if (!replace_match(r)) return Next::fail;
            return find_forward() ? Next::ask : Next::stop;
        case '.': return replace_match(r) ? Next::stop : Next::fail;
        case '!':
            do {
                if (!replace_match(r)) return Next::fail;
            } while (find_forward());
            return Next::stop;
        case KEY_DEL:
        case ctrl('h'):
        case 'n':
        case 'N': return find_forward() ? Next::ask : Next::stop;
        case ctrl('g'): keyboard_quit(ARG_INTERNAL, 1); return Next::stop;
        default:
            echo_message("<SP> replace, [.] rep-end, <DEL> don't, [!] repl rest <ESC> quit");
            return Next::ask;
    }
}

}  // namespace

CommandStatus query_replace(int flags, int16_t) {
    if (macro_defining) {
        echo_message("Can't query replace in macro");
        return STATUS_FALSE;
    }
    CommandStatus status = prompt_pattern("Query replace");
    if (status != STATUS_TRUE) return status;
    char replacement[REPLACEMENT_SIZE];
    status = prompt_read_simple("Query replace %s with: ", replacement, sizeof replacement,
                                search_pattern);
    if (status == STATUS_ABORT) return status;
    echo_message("Query replacing %s with %s:", search_pattern, replacement);
    Replacing r{int32_t(std::strlen(search_pattern)), replacement, flags != 0, 0};
    if (!find_forward()) return report_count(r);
    for (;;) {
        redisplay();
        switch (answer(r, read_key(false))) {
            case Next::ask: break;
            case Next::stop: return report_count(r);
            case Next::fail: return STATUS_FALSE;
        }
    }
}
