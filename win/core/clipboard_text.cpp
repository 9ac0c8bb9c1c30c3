#include "win/core/clipboard_text.h"

#include <cstdint>

#include "core/edit/region_cmds.h"
#include "core/text/kill_buffer.h"
#include "core/text/line_edit.h"
#include "core/text/records.h"
#include "core/text/undo.h"
#include "win/view/grid_terminal.h"

size_t clipboard_text_size(const unsigned char* text, size_t n) {
    size_t size = n + 1;
    for (size_t i = 0; i < n; ++i)
        if (text[i] == '\n') ++size;
    return size;
}

size_t clipboard_text_from_kill(const unsigned char* text, size_t n, char* out) {
    size_t k = 0;
    for (size_t i = 0; i < n; ++i) {
        if (text[i] == '\n') out[k++] = '\r';
        out[k++] = char(text[i]);
    }
    out[k] = '\0';
    return k;
}

bool clipboard_take_region(bool cut) {
    kill_clear();
    undo_clear(current_buffer);
    if (cut) {
        if (kill_region(0, 1) == STATUS_TRUE) return true;
        term_alert("Can't delete region; clipboard not updated.", false);
        undo_clear(current_buffer);
        return false;
    }
    if (copy_region_as_kill(0, 1) == STATUS_TRUE) return true;
    term_alert("Can't copy region; clipboard not updated.", false);
    return false;
}

size_t paste_length(const char* text) {
    size_t n = 0;
    for (const char* p = text; *p; ++p) {
        if (p[0] == '\r' && p[1] == '\n') ++p;
        ++n;
    }
    return n;
}

void clipboard_insert_text(const char* text) {
    undo_clear(current_buffer);
    const size_t total = paste_length(text);
    const int32_t recorded = total > size_t(INT32_MAX) ? INT32_MAX : int32_t(total);
    undo_note(UNDO_INSERT, recorded);
    size_t inserted = 0;
    for (const char* p = text; *p; ++p, ++inserted) {
        if (*p == '\r') {
            if (!split_line()) break;
            // Only the LF of a CR LF pair goes with the CR.
            if (p[1] == '\n') ++p;
        } else if (!linsert(1, static_cast<unsigned char>(*p))) {
            break;
        }
    }
    if (inserted == total) return;
    // An undo must not take away text that never went in.
    if (inserted == 0)
        undo_clear(current_buffer);
    else if (current_buffer->undo_record)
        current_buffer->undo_record->count = int32_t(inserted);
}
