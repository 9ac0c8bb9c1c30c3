/*
 * Puts text on kbdinput as if typed, with C-q before each byte below 32, SPC and DEL; quoted_size
 * counts the keys first, so either all of the text is queued or none.
 */
#include "core/command/queue_reply.h"

#include "core/base/messages.h"
#include "core/display/terminal.h"

namespace {

bool needs_quote(unsigned char c) {
    return c < 32 || c == ' ' || c == 127;
}

bool queue_quoted(const char* text, bool with_lfd) {
    // Example: "a b" takes 4 keys (a, C-q, SPC, b), and 5 when queue_reply adds the LFD.
    int needed = quoted_size(text) + (with_lfd ? 1 : 0);
    if (needed > kbd_capacity() - kbd_count()) {
        echo_beep();
        return false;
    }
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        if (needs_quote(*p)) kbd_enqueue(17);  // C-q
        kbd_enqueue(*p);
    }
    if (with_lfd) kbd_enqueue(10);
    return true;
}

}  // namespace

int quoted_size(const char* text) {
    int size = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
        size += needs_quote(*p) ? 2 : 1;
    return size;
}

bool queue_quoted_text(const char* text) {
    return queue_quoted(text, false);
}
bool queue_reply(const char* text) {
    return queue_quoted(text, true);
}
