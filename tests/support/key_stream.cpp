#include "tests/support/key_stream.h"

#include "core/editor/main_loop.h"
#include "core/display/terminal.h"
#include "core/text/sanity_check.h"
#include "tests/support/harness.h"
#include "tests/support/mem_term.h"

namespace {

// Key sequences in the printed notation, with weights; text between bars is
// typed character by character.
struct Choice {
    const char* keys;
    int weight;
};
const Choice choices[] = {
    {"a", 30},
    {"z", 10},
    {"SPC", 10},
    {"TAB", 3},
    {"RET", 8},
    {"C-q 0 0 1", 1},
    {"0200", 1},
    {"C-f", 8},
    {"C-b", 8},
    {"C-n", 8},
    {"C-p", 8},
    {"C-a", 4},
    {"C-e", 4},
    {"Page-Down", 2},
    {"Page-Up", 2},
    {"ESC <", 2},
    {"ESC >", 2},
    {"ESC f", 4},
    {"ESC b", 4},
    {"C-u", 4},
    {"ESC 3", 3},
    {"ESC -", 3},
    {"C-u 1 2", 1},
    {"C-d", 5},
    {"DEL", 5},
    {"C-k", 5},
    {"C-o", 3},
    {"C-t", 2},
    {"LFD", 2},
    {"NUL", 4},
    {"C-w", 3},
    {"ESC w", 3},
    {"C-y", 4},
    {"C-x C-x", 2},
    {"C-x C-u", 1},
    {"C-x C-l", 1},
    {"ESC u", 2},
    {"ESC l", 2},
    {"ESC c", 2},
    {"ESC d", 2},
    {"ESC DEL", 2},
    {"ESC SPC", 1},
    {"ESC \\", 1},
    {"C-x C-o", 1},
    {"ESC x|undo-last-undoable|RET", 3},
    {"C-x 2", 2},
    {"C-x 0", 1},
    {"C-x 1", 1},
    {"C-x o", 2},
    {"C-x ^", 1},
    {"ESC x|shrink-window|RET", 1},
    {"ESC x|previous-window|RET", 1},
    {"C-l", 1},
    {"ESC C-v", 1},
    {"ESC x|goto-line|RET 5 RET", 1},
    {"ESC x|goto-line|RET C-g", 1},
    {"ESC x|sc|TAB C-g", 1},
    {"ESC x|scroll-one-line-up|RET", 1},
    {"C-x =", 1},
    {"C-x ( a b C-x )", 1},
    {"C-x e", 1},
    {"C-g", 1},
    {"C-c", 1},
    // Searches: plain ones with a line feed in the pattern, incremental ones
    // with their editing keys and every way out, query-replace answering
    // every key, and named-command keys arriving while they read keys.
    {"ESC s|in|RET", 2},
    {"ESC r|e|RET", 2},
    {"ESC s RET", 1},
    {"ESC x|search-again|RET", 1},
    {"ESC s|e|C-q C-j|l|RET", 1},
    {"ESC r|a|C-q C-j|RET", 1},
    {"C-s|li|C-l", 2},
    {"C-s|lin|C-h C-s C-s C-r C-l", 2},
    {"C-r|e|RET|x|C-g C-g", 1},
    {"C-s|ab|ESC f", 1},
    {"C-s C-s C-s C-a", 1},
    {"C-s|ne|Delete DEL C-q C-j C-g", 1},
    {"C-r|n|C-s C-] C-h C-h C-h C-e", 1},
    {"C-s|zzq|C-g C-l", 1},
    {"C-s TAB LFD C-\\ C-a DEL Down-Arrow", 1},
    {"C-s|in|0535|what-line|SPC", 1},
    {"C-s|e|C-q 0535|end-of-line|SPC", 1},
    {"ESC %|i|RET|II|RET y n SPC DEL Y N C-h x .", 1},
    {"ESC %|e|RET RET !", 1},
    {"C-u ESC %|l|RET|L|C-q C-j|l|RET SPC ESC f", 1},
    {"ESC %|a|RET|b|RET C-g", 1},
    {"ESC %|n|RET|nn|RET 0200 Page-Up y !", 1},
    {"ESC %|i|RET|o|RET y 0535|beginning-of-line|SPC", 1},
    {"C-q 0535|end-of-line|SPC", 1},
    // Buffers: switching, killing (with the question answered either way),
    // the buffer list and its keys, inserting one buffer into another.
    {"C-x b|other|RET", 2},
    {"C-x b RET", 2},
    {"C-x 4 b|third|RET", 1},
    {"C-x k RET", 1},
    {"C-x k RET|yes|RET", 1},
    {"C-x k RET|no|RET", 1},
    {"C-x C-b", 1},
    {"C-x o n u", 1},
    {"C-x o n k", 1},
    {"ESC ~", 1},
    {"ESC x|toggle-read-only|RET", 1},
    {"ESC x|insert-buffer|RET|other|RET", 1},
    // Lines wider than the screen, control characters shown two columns
    // wide, big and saturating counts.
    {"ESC 9 0 x", 1},
    {"C-u C-u C-u", 1},
    {"ESC 2 0 0", 1},
    {"ESC 9 9 9 9 9 C-f", 1},
    {"ESC - 9 9 9 9 9 C-n", 1},
    {"C-q C-a", 1},
    {"ESC x|hard-tab|RET", 1},
    // Prompts edited before they are answered, completion, macros that
    // call themselves, rarely used window and display commands.
    {"C-x b|oth|DEL DEL|her|RET", 1},
    {"C-x b|ot|TAB RET", 1},
    {"C-x b|th|TAB TAB C-g", 1},
    {"ESC x|insert-chars|RET|ab|RET", 1},
    {"C-x ( C-x e C-x )", 1},
    {"C-u 3 C-x e", 1},
    {"ESC x|scroll-one-line-down|RET", 1},
    {"ESC x|what-line|RET", 1},
    {"ESC x|toggle-show-touched-lines|RET", 1},
    {"ESC x|delete-other-windows|RET", 1},
    {"ESC x|list-buffers|RET", 1},
    {"C-x 4 b RET", 1},
    {"ESC x|enlarge-window|RET", 1},
    // Paragraphs, filling and auto-fill at narrow and wide columns, modes
    // and brackets, the help buffers, macros that fill and ask for help.
    {"ESC q", 2},
    {"ESC [", 2},
    {"ESC ]", 2},
    {"Control-Home", 1},
    {"Control-End", 1},
    {"ESC x|kill-paragraph|RET", 1},
    {"ESC - ESC x|kill-paragraph|RET", 1},
    {"ESC 2 0 C-x f", 1},
    {"ESC 7 0 C-x f", 1},
    {"C-x f", 1},
    {"ESC x|auto-fill-mode|RET", 2},
    {"ESC x|auto-indent-mode|RET", 1},
    {"ESC x|cmode|RET", 1},
    {"ESC x|overwrite-mode|RET", 1},
    {"ESC - ESC x|overwrite-mode|RET", 1},
    {"ESC x|set-default-mode|RET|fill|RET", 1},
    {"ESC x|set-default-mode|RET|main|RET", 1},
    {"(", 2},
    {")", 2},
    {"]", 1},
    {"}", 1},
    {"ESC x|goto-match|RET", 1},
    {"ESC x|blink-match|RET", 1},
    {"C-h b", 1},
    {"C-h a|win|RET", 1},
    {"C-h a RET", 1},
    {"C-h c C-x C-f", 1},
    {"C-h c ESC", 1},
    {"C-h C-h b", 1},
    {"C-h C-h C-g", 1},
    {"C-x ( ESC q a SPC b C-x )", 1},
    {"C-x ( C-h C-h a|x|RET C-x )", 1},
    {"C-x ( C-u 3 ) ESC [ C-x )", 1},
    {"C-u 2 C-x e", 1},
};

}  // namespace

// Text between bars is typed as it is, a blank quoted with C-q so that a
// prompt takes it as text; the rest is key notation.
std::vector<KeyCode> choice_keys(const std::string& choice) {
    std::vector<KeyCode> keys;
    size_t start = 0;
    for (bool literal = false;; literal = !literal) {
        size_t bar = choice.find('|', start);
        std::string part =
            choice.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        if (literal) {
            for (char c : part) {
                if (c == ' ') keys.push_back(KeyCode(17));
                keys.push_back(KeyCode(static_cast<unsigned char>(c)));
            }
        } else {
            for (KeyCode k : parse_keys(part)) keys.push_back(k);
        }
        if (bar == std::string::npos) return keys;
        start = bar + 1;
    }
}

std::string start_text(unsigned variant) {
    if (variant % 2 == 0) return "first line\n\tsecond line with a tab\n\nfourth";
    // Several screens: empty lines, tabs, control characters, lines wider
    // than the screen and one several screens wide.
    std::string text;
    for (int i = 0; i < 120; ++i) {
        if (i > 0) text += '\n';
        if (i % 7 == 3) continue;
        text += i % 5 == 0 ? "\tindented" : "line";
        text.append(size_t(i * 13 % 97), char('a' + i % 26));
        if (i % 11 == 4) text += "\x01\x7f end";
        if (i == 60) text.append(400, 'w');
    }
    return text;
}

std::vector<KeyChoice> key_choices() {
    std::vector<KeyChoice> all;
    for (const Choice& c : choices) all.push_back({c.keys, c.weight});
    return all;
}

int key_sequence_weight_total() {
    int total = 0;
    for (const Choice& c : choices) total += c.weight;
    return total;
}

std::vector<KeyCode> pick_key_sequence(int r) {
    for (const Choice& c : choices) {
        if (r < c.weight) return choice_keys(c.keys);
        r -= c.weight;
    }
    return choice_keys("a");
}

bool run_checked(const std::vector<KeyCode>& keys, char* why, size_t size, const ExtraCheck& extra,
                 int pause_every) {
    static long typed = 0;
    for (KeyCode k : keys) {
        if (pause_every > 0)
            mem_term::keyboard_type(k, ++typed % pause_every == 0);
        else
            kbd_enqueue(k);
    }
    while ((kbd_count() > 0 || mem_term::keyboard_count() > 0) && exit_request == EXIT_NONE) {
        editor_pass();
        if (!sanity_check(why, size)) return false;
        if (extra && !extra(why, size)) return false;
    }
    return true;
}
