/*
 * Converts text between the kill buffer's code page 437 bytes with LF line ends and the
 * clipboard's UTF-16 text with CR LF line ends, and inserts pasted text at dot as a single
 * undoable insertion. clipboard_text_size gives the buffer size that clipboard_text_from_kill then
 * fills. clipboard_insert_unicode narrows the UTF-16 units to bytes, passes them to
 * clipboard_insert_text, and reports afterwards how many characters became '?'.
 * clipboard_take_region empties the kill buffer and drops the undo record before the region goes
 * into the kill buffer.
 */
#include "win/core/clipboard_text.h"

#include <cstdint>

#include "core/base/memory.h"
#include "core/command/echo.h"
#include "core/display/cp437.h"
#include "core/edit/region_cmds.h"
#include "core/text/kill_buffer.h"
#include "core/text/line_edit.h"
#include "core/text/records.h"
#include "core/text/undo.h"
#include "win/view/grid_terminal.h"

size_t clipboard_text_size(const unsigned char* text, size_t n) {
    // For the three bytes "a\nb" the size is 3 + 1 for the NUL + 1 CR = 5 units.
    size_t size = n + 1;
    for (size_t i = 0; i < n; ++i)
        if (text[i] == '\n') ++size;
    return size;
}

size_t clipboard_text_from_kill(const unsigned char* text, size_t n, char16_t* out) {
    size_t k = 0;
    for (size_t i = 0; i < n; ++i) {
        // The CR goes in before the LF's own unit, giving CR LF.
        if (text[i] == '\n') out[k++] = u'\r';
        out[k++] = char16_t(cp437_to_unicode(text[i]));
    }
    out[k] = u'\0';
    return k;
}

namespace {

bool is_high_surrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool is_low_surrogate(char32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

}  // namespace

size_t clipboard_bytes_from_unicode(const char16_t* text, size_t n, char* out, size_t* unformed) {
    size_t k = 0;
    *unformed = 0;
    for (size_t i = 0; i < n; ++i) {
        const char32_t c = text[i];
        // A pair is one character, and none of them has a form here.
        if (is_high_surrogate(c) && i + 1 < n && is_low_surrogate(text[i + 1])) ++i;
        const int byte = cp437_from_unicode(c);
        if (byte < 0) ++*unformed;
        out[k++] = byte < 0 ? '?' : char(byte);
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
        // The undo record is dropped again after the failed kill.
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
        // The LF of a CR LF pair is skipped, so "a\r\nb" counts 3.
        if (p[0] == '\r' && p[1] == '\n') ++p;
        ++n;
    }
    return n;
}

bool clipboard_insert_text(const char* text) {
    undo_clear(current_buffer);
    const size_t total = paste_length(text);
    // The count is clamped to fit the undo record's int32_t.
    const int32_t recorded = total > size_t(INT32_MAX) ? INT32_MAX : int32_t(total);
    undo_note(UNDO_INSERT, recorded);
    size_t inserted = 0;
    // inserted goes up once per loop pass, and a CR LF pair takes one pass, so it counts the same
    // way paste_length does.
    for (const char* p = text; *p; ++p, ++inserted) {
        if (*p == '\r') {
            if (!split_line()) break;
            // Only the LF of a CR LF pair goes with the CR.
            if (p[1] == '\n') ++p;
        } else if (!linsert(1, static_cast<unsigned char>(*p))) {
            break;
        }
    }
    if (inserted == total) return true;
    // An undo must not take away text that never went in.
    if (inserted == 0)
        undo_clear(current_buffer);
    else if (current_buffer->undo_record)
        current_buffer->undo_record->count = int32_t(inserted);
    return false;
}

void clipboard_insert_unicode(const char16_t* text, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (text[i] == u'\0') n = i;
    // n + 1 bytes are enough, because every unit or surrogate pair gives at most one byte.
    char* bytes = static_cast<char*>(mem_alloc(n + 1));
    if (!bytes) {
        report_no_memory(int64_t(n + 1));
        return;
    }
    size_t unformed = 0;
    clipboard_bytes_from_unicode(text, n, bytes, &unformed);
    const bool whole = clipboard_insert_text(bytes);
    mem_free(bytes);
    // A refused paste says so itself; what went in is what the user sees.
    if (!whole || unformed == 0) return;
    echo_message(unformed == 1 ? "%ld character had no form here and became ?"
                               : "%ld characters had no form here and became ?",
                 int64_t(unformed));
}
