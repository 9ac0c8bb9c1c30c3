#include "win/app/clipboard.h"

#include <cstring>

#include "core/base/memory.h"
#include "core/base/messages.h"
#include "core/command/dispatch.h"
#include "core/text/kill_buffer.h"
#include "win/app/front.h"
#include "win/core/clipboard_text.h"
#include "win/core/mouse_view.h"
#include "win/view/grid_terminal.h"

HANDLE (*clipboard_set_data)(UINT format, HANDLE block) = SetClipboardData;

void clipboard_copy(bool cut) {
    caret_hide();
    if (!clipboard_take_region(cut)) return;
    // A cut has changed the buffer whatever happens to the clipboard.
    queue_command_name("");
    if (!OpenClipboard(front.window)) {
        term_alert("Can't open clipboard.", false);
        return;
    }
    const unsigned char* text = kill_text();
    const size_t n = size_t(kill_length());
    const size_t size = clipboard_text_size(text, n);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size * sizeof(char16_t));
    auto* out = block ? static_cast<char16_t*>(GlobalLock(block)) : nullptr;
    if (!out) {
        term_alert("Can't get memory to copy data.", false);
        if (block) GlobalFree(block);
        CloseClipboard();
        return;
    }
    clipboard_text_from_kill(text, n, out);
    GlobalUnlock(block);
    // Taking the clipboard over drops the other owner's formats, which
    // would otherwise still hold the old text. The system makes the 8-bit
    // formats from the Unicode one when a program asks for them.
    EmptyClipboard();
    if (!clipboard_set_data(CF_UNICODETEXT, block)) {
        term_alert("Error setting text to clipboard.", false);
        GlobalFree(block);
    }
    CloseClipboard();
}

namespace {

// The Unicode text, converted through code page 437; false when nothing
// was pasted.
bool paste_unicode() {
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    const auto* shared = data ? static_cast<const char16_t*>(GlobalLock(data)) : nullptr;
    if (!shared) return false;
    // Up to the NUL, and never past the block when the NUL is missing.
    const size_t limit = GlobalSize(data) / sizeof(char16_t);
    size_t n = 0;
    while (n < limit && shared[n]) ++n;
    auto* text = static_cast<char16_t*>(mem_alloc((n + 1) * sizeof(char16_t)));
    if (!text) {
        GlobalUnlock(data);
        report_no_memory(int64_t((n + 1) * sizeof(char16_t)));
        return false;
    }
    std::memcpy(text, shared, n * sizeof(char16_t));
    GlobalUnlock(data);
    clipboard_insert_unicode(text, n);
    mem_free(text);
    return true;
}

// The 8-bit text as it stands, for a clipboard without the Unicode format.
bool paste_8_bit() {
    HANDLE data = GetClipboardData(CF_TEXT);
    const char* shared = data ? static_cast<const char*>(GlobalLock(data)) : nullptr;
    if (!shared) return false;
    const size_t limit = GlobalSize(data);
    const size_t n = strnlen(shared, limit);
    char* text = static_cast<char*>(mem_alloc(n + 1));
    if (!text) {
        GlobalUnlock(data);
        report_no_memory(int64_t(n + 1));
        return false;
    }
    std::memcpy(text, shared, n);
    text[n] = '\0';
    GlobalUnlock(data);
    clipboard_insert_text(text);
    mem_free(text);
    return true;
}

}  // namespace

void clipboard_paste() {
    const bool unicode = IsClipboardFormatAvailable(CF_UNICODETEXT);
    if (!unicode && !IsClipboardFormatAvailable(CF_TEXT)) {
        term_alert("No text on clipboard.", false);
        return;
    }
    if (!OpenClipboard(front.window)) {
        term_alert("Can't open clipboard.", false);
        return;
    }
    if (unicode ? paste_unicode() : paste_8_bit()) queue_command_name("");
    CloseClipboard();
}
