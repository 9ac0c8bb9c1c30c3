#include "dos/term_caps.h"

#include "dos/term_output.h"

// term.h defines short names (lines, columns, ...) as macros: it comes last.
#include <term.h>

TermCaps term_caps;

namespace {

// A capability the terminal really has: some entries give an empty string
// (an insert character that only works inside insert mode).
const char* usable(const char* cap) {
    if (cap == nullptr || cap == reinterpret_cast<const char*>(-1) || cap[0] == '\0')
        return nullptr;
    return cap;
}

}  // namespace

void term_caps_load() {
    TermCaps caps;
    caps.cup = usable(cursor_address);
    caps.clear = usable(clear_screen);
    caps.el = usable(clr_eol);
    caps.ed = usable(clr_eos);
    caps.csr = usable(change_scroll_region);
    caps.il1 = usable(insert_line);
    caps.il = usable(parm_insert_line);
    caps.dl1 = usable(delete_line);
    caps.dl = usable(parm_delete_line);
    caps.ind = usable(scroll_forward);
    caps.ri = usable(scroll_reverse);
    caps.ich1 = usable(insert_character);
    caps.ich = usable(parm_ich);
    caps.rev =
        usable(enter_reverse_mode) ? usable(enter_reverse_mode) : usable(enter_standout_mode);
    caps.sgr0 =
        usable(exit_attribute_mode) ? usable(exit_attribute_mode) : usable(exit_standout_mode);
    if (caps.rev == nullptr || caps.sgr0 == nullptr) {
        caps.rev = nullptr;  // one without the other would leave reverse video on
        caps.sgr0 = nullptr;
    }
    caps.cr = usable(carriage_return);
    caps.cub1 = usable(cursor_left);
    caps.cuf1 = usable(cursor_right);
    caps.cuu1 = usable(cursor_up);
    caps.cub = usable(parm_left_cursor);
    caps.cuf = usable(parm_right_cursor);
    caps.hpa = usable(column_address);
    caps.home = usable(cursor_home);
    caps.am = auto_right_margin;
    caps.xenl = eat_newline_glitch;
    caps.msgr = move_standout_mode;
    term_caps = caps;
    term_strings_forget();
}
