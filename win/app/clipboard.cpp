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
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    char* out = block ? static_cast<char*>(GlobalLock(block)) : nullptr;
    if (!out) {
        term_alert("Can't get memory to copy data.", false);
        if (block) GlobalFree(block);
        CloseClipboard();
        return;
    }
    clipboard_text_from_kill(text, n, out);
    GlobalUnlock(block);
    // Taking the clipboard over drops the other owner's formats, which
    // would otherwise still hold the old text.
    EmptyClipboard();
    if (!clipboard_set_data(CF_TEXT, block)) {
        term_alert("Error setting text to clipboard.", false);
        GlobalFree(block);
    }
    CloseClipboard();
}

void clipboard_paste() {
    if (!IsClipboardFormatAvailable(CF_TEXT)) {
        term_alert("No text on clipboard.", false);
        return;
    }
    if (!OpenClipboard(front.window)) {
        term_alert("Can't open clipboard.", false);
        return;
    }
    HANDLE data = GetClipboardData(CF_TEXT);
    const char* shared = data ? static_cast<const char*>(GlobalLock(data)) : nullptr;
    if (!shared) {
        CloseClipboard();
        return;
    }
    // Up to the NUL, and never past the block when the NUL is missing.
    const size_t limit = GlobalSize(data);
    const size_t n = strnlen(shared, limit);
    char* text = static_cast<char*>(mem_alloc(n + 1));
    if (!text) {
        GlobalUnlock(data);
        CloseClipboard();
        report_no_memory(int64_t(n + 1));
        return;
    }
    std::memcpy(text, shared, n);
    text[n] = '\0';
    GlobalUnlock(data);
    clipboard_insert_text(text);
    mem_free(text);
    queue_command_name("");
    CloseClipboard();
}
