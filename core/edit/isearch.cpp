// Incremental search.
//
// Every step that moves dot or changes the pattern is kept in a ring of 128
// history entries: the position of dot before the step and what the step
// was (a character added, a character that failed, a repeat, a change of
// direction). C-h takes the newest entry back. The pattern being typed is
// search_pattern itself, so the search goes on as a plain search later;
// until the first character is typed (length -1) the old pattern stays,
// for C-s or C-r to search again.
//
// Each typed character extends the current match in place: dot goes back
// over the match and the finder looks again from there, which costs about
// the pattern's length when the longer match is where the shorter one was.
// Once failing, typed characters are only recorded: nothing is searched.
#include "core/edit/isearch.h"

#include <cstring>

#include "core/base/messages.h"
#include "core/command/dispatch.h"
#include "core/command/echo.h"
#include "core/command/macro.h"
#include "core/display/redisplay.h"
#include "core/edit/motion.h"
#include "core/edit/search.h"
#include "core/text/records.h"

bool in_isearch = false;

namespace {

constexpr int HISTORY_SIZE = 128;

// History entry kinds; a character added is recorded as its code (1..255).
constexpr int STEP_START = 0;
constexpr int STEP_TO_FORWARD = -1;   // direction switched to forward
constexpr int STEP_TO_BACKWARD = -2;  // direction switched to backward
constexpr int STEP_NONE = -3;         // prepared, never recorded, or undone
constexpr int STEP_FAILED = -4;       // a character added while failing
constexpr int STEP_REPEAT = -5;       // the next match in the same direction

struct Step {
    Line* line;  // dot before the step
    int32_t offset;
    int kind;  // STEP_* or a character
};

struct Isearch {
    int dir;
    int length;  // characters typed; -1 before the first one
    bool success;
    Line* start_line;
    int32_t start_offset;
    char saved_pattern[SEARCH_PATTERN_SIZE];  // put back by C-g
    Step history[HISTORY_SIZE];
    int top;  // the newest entry
};

void set_dot(Line* lp, int32_t offset) {
    current_window->dot_line = lp;
    current_window->dot_offset = offset;
    current_window->flags |= WIN_MOVE;
}

// The next entry holds dot until the step that follows records its kind.
void prepare_step(Isearch& s) {
    Step& next = s.history[(s.top + 1) % HISTORY_SIZE];
    next = {current_window->dot_line, current_window->dot_offset, STEP_NONE};
}

void record_step(Isearch& s, int kind) {
    s.top = (s.top + 1) % HISTORY_SIZE;
    s.history[s.top].kind = kind;
}

void undo_step(Isearch& s) {
    for (bool again = true; again;) {
        Step& e = s.history[s.top];
        again = false;
        switch (e.kind) {
            case STEP_START:
            case STEP_NONE: s.length = -1; break;
            case STEP_TO_BACKWARD:
                s.dir = SEARCH_DIR_FORWARD;
                again = true;
                break;
            case STEP_TO_FORWARD:
                s.dir = SEARCH_DIR_BACKWARD;
                again = true;
                break;
            case STEP_REPEAT: break;
            default:  // a character, found or failed
                s.length = s.length > 1 ? s.length - 1 : 0;
                search_pattern[s.length] = '\0';
                break;
        }
        if (e.kind != STEP_NONE) {
            set_dot(e.line, e.offset);
            e.kind = STEP_NONE;
        }
        s.top = s.top == 0 ? HISTORY_SIZE - 1 : s.top - 1;
    }
}

// From the start of the current match (forward) or its end (backward), so
// that a longer pattern is found in the same place when it is there. Dot
// stays on failure.
bool is_find(int dir) {
    int16_t n = int16_t(std::strlen(search_pattern));
    if (n == 0) return false;
    Window* wp = current_window;
    Line* lp = wp->dot_line;
    int32_t offset = wp->dot_offset;
    bool found;
    switch (dir) {
        case SEARCH_DIR_FORWARD:
            backward_char(ARG_ANY | ARG_INTERNAL, n);
            found = find_forward();
            break;
        case SEARCH_DIR_BACKWARD:
            forward_char(ARG_ANY | ARG_INTERNAL, n);
            found = find_backward();
            break;
        default:
            echo_message("bad call to is_find");
            found = false;
            break;
    }
    if (!found) {
        wp->dot_line = lp;
        wp->dot_offset = offset;
    }
    return found;
}

void is_prompt(int dir, bool show_pattern, bool success) {
    const char* word;
    switch (dir) {
        case SEARCH_DIR_FORWARD: word = success ? "I-search" : "Failing I-search"; break;
        case SEARCH_DIR_BACKWARD:
            word = success ? "I-search backward" : "Failing I-search backward";
            break;
        default: echo_message("Broken call to is_prompt"); return;
    }
    if (show_pattern)
        echo_message("%s: %s", word, search_pattern);
    else
        echo_message("%s: ", word);
}

// C-s or C-r: turn round, or look for the next match the same way. A
// failing search in the same direction stays as it is.
void search_next(Isearch& s, int dir) {
    if (s.dir != dir) {
        prepare_step(s);
        s.dir = dir;
        record_step(s, dir == SEARCH_DIR_FORWARD ? STEP_TO_FORWARD : STEP_TO_BACKWARD);
        s.success = true;
    } else if (!s.success) {
        return;
    }
    s.length = int(std::strlen(search_pattern));
    prepare_step(s);
    Line* lp = current_window->dot_line;
    int32_t offset = current_window->dot_offset;
    // One character on, so that the match under dot is not found again.
    if (dir == SEARCH_DIR_FORWARD)
        forward_char(ARG_INTERNAL, 1);
    else
        backward_char(ARG_INTERNAL, 1);
    if (is_find(dir)) {
        record_step(s, STEP_REPEAT);
        return;
    }
    set_dot(lp, offset);
    echo_beep();
    s.success = false;
}

// False when the pattern is full: the search ends.
bool add_char(Isearch& s, int c) {
    c &= 0xFF;
    // A pattern is terminated text: a NUL cannot be part of it.
    if (c == 0) {
        echo_beep();
        return true;
    }
    if (s.length == -1) s.length = 0;
    if (s.length == 0) s.success = true;
    search_pattern[s.length++] = char(c);
    if (s.length >= SEARCH_PATTERN_SIZE) {
        search_pattern[SEARCH_PATTERN_SIZE - 1] = '\0';
        echo_message("Pattern too long");
        return false;
    }
    search_pattern[s.length] = '\0';
    prepare_step(s);
    if (!s.success) {
        record_step(s, STEP_FAILED);
    } else if (is_find(s.dir)) {
        record_step(s, c);
    } else {
        echo_beep();
        record_step(s, STEP_FAILED);
        s.success = false;
    }
    return true;
}

void set_mark_at_start(const Isearch& s, bool tell) {
    current_window->mark_line = s.start_line;
    current_window->mark_offset = s.start_offset;
    if (tell) echo_message("Mark set.");
}

// A named-command key (a menu or another front-end request): the search
// ends where it is, and the command runs after it.
CommandStatus leave_for_command(const Isearch& s) {
    last_search_dir = s.dir;
    set_mark_at_start(s, false);
    current_window->flags |= WIN_MOVE;
    return STATUS_ABORT;
}

// Ends the search and lets the key run as a command.
CommandStatus leave_with_key(const Isearch& s, KeyCode key) {
    unread_key(key);
    set_mark_at_start(s, true);
    current_window->flags |= WIN_MOVE;
    return STATUS_TRUE;
}

CommandStatus run_search(Isearch& s) {
    for (;;) {
        in_isearch = true;
        in_prompt = true;
        redisplay();
        const KeyCode typed = read_key(false);
        const KeyCode key = prompt_escape(typed);
        if (typed == KEY_MENU_COMMAND) return leave_for_command(s);
        switch (key) {
            case ctrl('s'):
            case ctrl(']'): search_next(s, SEARCH_DIR_FORWARD); break;
            case ctrl('r'): search_next(s, SEARCH_DIR_BACKWARD); break;
            case ctrl('h'):
            case KEY_DEL:
            case FKEY_DELETE:
                undo_step(s);
                if (s.history[s.top].kind != STEP_FAILED) s.success = true;
                break;
            case ctrl('g'):
                if (s.success) {
                    set_dot(s.start_line, s.start_offset);
                    last_search_dir = s.dir;
                    keyboard_quit(ARG_INTERNAL, 1);
                    std::memcpy(search_pattern, s.saved_pattern, sizeof search_pattern);
                    return STATUS_ABORT;
                }
                // Back to the longest pattern that matched.
                while (s.history[s.top].kind == STEP_FAILED) undo_step(s);
                s.success = true;
                break;
            case KEY_ESC:  // prompt_escape has put the key after it back, as a META key
                last_search_dir = s.dir;
                set_mark_at_start(s, true);
                return STATUS_TRUE;
            case ctrl('m'):  // RET: a line feed
                if (!add_char(s, 10)) return STATUS_FALSE;
                break;
            case ctrl('q'):
            case ctrl('\\'): {
                const KeyCode quoted = read_key(false);
                if (quoted == KEY_MENU_COMMAND) {
                    prompt_escape(quoted);
                    return leave_for_command(s);
                }
                if (!add_char(s, quoted)) return STATUS_FALSE;
                break;
            }
            default:
                // TAB and LFD are pattern characters; other control characters
                // and the function keys end the search and run.
                if (key >= KEY_FN_FIRST ||
                    ((key & 0xFF) < 32 && key != ctrl('i') && key != ctrl('j')))
                    return leave_with_key(s, key);
                if (!add_char(s, key)) return STATUS_FALSE;
                break;
        }
        is_prompt(s.dir, s.length != -1, s.success);
    }
}

}  // namespace

CommandStatus incremental_search(int dir) {
    if (macro_defining) {
        echo_message("Can't isearch in macro");
        return STATUS_FALSE;
    }
    Isearch s{};
    for (Step& e : s.history) e.kind = STEP_NONE;
    s.top = 0;
    std::memcpy(s.saved_pattern, search_pattern, sizeof s.saved_pattern);
    s.length = -1;
    s.dir = dir;
    s.success = true;
    s.start_line = current_window->dot_line;
    s.start_offset = current_window->dot_offset;
    s.history[0] = {s.start_line, s.start_offset, STEP_START};
    is_prompt(dir, false, true);
    CommandStatus status = run_search(s);
    in_isearch = false;
    in_prompt = false;
    return status;
}

CommandStatus isearch_forward(int, int16_t) {
    return incremental_search(SEARCH_DIR_FORWARD);
}
CommandStatus isearch_backward(int, int16_t) {
    return incremental_search(SEARCH_DIR_BACKWARD);
}
