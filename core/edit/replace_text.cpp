// Text replacement at dot: what a replace command and the tests use to
// put new text over old through the line primitives.
#include "core/edit/replace_text.h"

#include <cstring>

#include "core/base/messages.h"
#include "core/edit/motion.h"
#include "core/text/chars.h"
#include "core/text/line_edit.h"

bool replace_text(int32_t n, const char* s, bool exact) {
    if (current_buffer->flags & BUF_READONLY) {
        echo_beep();
        return false;
    }
    // backward_char takes a 16-bit count, so larger n moves back in steps of 32767. ARG_INTERNAL
    // keeps it from echoing at the buffer start.
    for (int32_t left = n; left > 0; left -= 32767)
        backward_char(ARG_ANY | ARG_INTERNAL, int16_t(left > 32767 ? 32767 : left));
    enum { PLAIN, CAPITALISE, ALL_UPPER } mode = PLAIN;
    Window* cw = current_window;
    Line* lp = cw->dot_line;
    int32_t d = cw->dot_offset;
    // A capital first letter capitalises only the replacement's first character, and two capitals
    // uppercase all of it. For example, "Foo" replaced by "bar" gives "Bar", and "FOO" gives
    // "BAR".
    if (!exact && d < lp->used && is_upper(line_char(lp, d))) {
        mode = CAPITALISE;
        if (d + 1 < lp->used && is_upper(line_char(lp, d + 1))) mode = ALL_UPPER;
    }
    int32_t k = int32_t(std::strlen(s));
    // The old text is first made as long as s, by deleting the extra characters at dot or
    // inserting spaces, so the loop below can overwrite it in place starting from d.
    if (k < n) {
        ldelete(n - k, KILL_NONE);
    } else if (k > n) {
        if (!linsert(k - n, ' ')) return false;
    }
    cw->dot_offset = d;
    for (const char* p = s; *p; ++p) {
        int ch = static_cast<unsigned char>(*p);
        if (mode != PLAIN) {
            ch = to_upper(ch);
            if (mode == CAPITALISE) mode = PLAIN;
        }
        Line* dl = cw->dot_line;
        if (ch == '\n') {
            // When an old line end meets a new LFD, dot steps over it. When an old line end meets
            // any other character, that line end is deleted before the character is inserted,
            // which joins the lines.
            if (cw->dot_offset == dl->used) {
                forward_char(ARG_INTERNAL, 1);
            } else if (ldelete(1, KILL_NONE)) {
                split_line();
            }
        } else if (dl == current_buffer->header) {
            linsert(1, ch);
        } else if (cw->dot_offset == dl->used) {
            if (ldelete(1, KILL_NONE)) linsert(1, ch);
        } else {
            line_put_char(dl, cw->dot_offset, ch);
            ++cw->dot_offset;
        }
    }
    note_change(WIN_HARD);
    return true;
}

// On a failed insert it returns false and leaves the characters already inserted in place.
bool insert_text(const char* s, bool newline) {
    for (const char* p = s; *p; ++p)
        if (!linsert(1, static_cast<unsigned char>(*p))) return false;
    return newline ? split_line() : true;
}
