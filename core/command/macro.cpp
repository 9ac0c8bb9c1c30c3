// Keyboard macros. A macro is the list of commands that ran (with their
// arguments as [universal-argument, count] pairs before them) and a list of
// text lines holding typed text and prompt replies. Replay calls the
// commands directly; their prompts take the text lines in order.
#include "core/command/macro.h"

#include <cstring>

#include "core/command/dispatch.h"
#include "core/command/echo.h"
#include "core/display/terminal.h"
#include "core/text/line_edit.h"

bool macro_defining = false;
bool macro_replaying = false;

namespace {

// A slot holds a command or, right after the marker universal_argument, the
// count the next command gets: tagged, since a function pointer and a count
// do not share one 32-bit word on every build.
enum SlotKind : uint8_t { SLOT_COMMAND, SLOT_COUNT };
struct Slot {
    SlotKind kind;
    CommandFn fn;   // SLOT_COMMAND
    int16_t count;  // SLOT_COUNT
};
Slot slots[MACRO_SLOTS];
int16_t slot_count = 0;

Line* text_head = nullptr;  // circular list of text lines, never in a buffer
Line* text_pos = nullptr;   // last line while recording, next while replaying

// The macro's own lines while a command line's replies stand in for them.
bool replies_pushed = false;
Line* reply_head = nullptr;
Line* saved_head = nullptr;
Line* saved_pos = nullptr;

void free_text() {
    if (!text_head) return;
    // A definition started by a command line frees that line's replies: a
    // new list may then come at the same address, so forget it by flag.
    if (text_head == reply_head) reply_head = nullptr;
    while (text_head->next != text_head) line_release(text_head->next);
    line_dispose(text_head);
    text_head = text_pos = nullptr;
}

// Frees a list that is not (or no longer) the current one.
void free_list(Line* head) {
    if (!head) return;
    while (head->next != head) line_release(head->next);
    line_dispose(head);
}

}  // namespace

bool macro_push_replies(const char* const* lines, const int32_t* lengths, int count) {
    if (replies_pushed) return false;
    Line* head = line_alloc(0);
    if (!head) return false;
    ring_init(head);
    for (int i = 0; i < count; ++i) {
        Line* lp = line_alloc(lengths[i]);
        if (!lp) {
            free_list(head);
            return false;
        }
        std::memcpy(line_text(lp), lines[i], size_t(lengths[i]));
        link_before(head, lp);
    }
    saved_head = text_head;
    saved_pos = text_pos;
    text_head = reply_head = head;
    text_pos = head->next;
    replies_pushed = true;
    return true;
}

void macro_pop_replies() {
    if (!replies_pushed) return;
    replies_pushed = false;
    if (reply_head) {
        free_text();
        text_head = saved_head;
        text_pos = saved_pos;
    } else {
        // A definition started by the command line replaced (and freed) the
        // reply list; the new definition's lines stay, the old macro's go.
        free_list(saved_head);
    }
    reply_head = saved_head = saved_pos = nullptr;
}

int macro_slot_count() {
    return slot_count;
}

void macro_record(CommandFn fn) {
    if (slot_count < MACRO_SLOTS) slots[slot_count++] = {SLOT_COMMAND, fn, 0};
}

void macro_record_count(int16_t count) {
    if (slot_count < MACRO_SLOTS) slots[slot_count++] = {SLOT_COUNT, nullptr, count};
}

void macro_replace_last(CommandFn fn) {
    if (slot_count > 0) slots[slot_count - 1] = {SLOT_COMMAND, fn, 0};
}

void macro_drop_last() {
    if (slot_count > 0) --slot_count;
}

CommandFn macro_last_command() {
    if (slot_count == 0 || slots[slot_count - 1].kind != SLOT_COMMAND) return nullptr;
    return slots[slot_count - 1].fn;
}

bool macro_drop_argument_of(CommandFn fn) {
    if (slot_count < 3) return false;
    const Slot* tail = slots + slot_count - 3;
    if (tail[0].kind != SLOT_COMMAND || tail[0].fn != universal_argument ||
        tail[1].kind != SLOT_COUNT || tail[2].kind != SLOT_COMMAND || tail[2].fn != fn)
        return false;
    slot_count = int16_t(slot_count - 2);
    return true;
}

bool macro_next_text(char* buf, int size) {
    buf[0] = '\0';
    if (!text_head || text_pos == text_head || !text_pos) return false;
    int32_t length = text_pos->used < size - 1 ? text_pos->used : size - 1;
    std::memcpy(buf, line_text(text_pos), size_t(length));
    buf[length] = '\0';
    text_pos = text_pos->next;
    return true;
}

bool macro_append_text(const char* text) {
    if (!text_head) return false;
    int32_t length = int32_t(std::strlen(text));
    Line* lp = line_alloc(length);
    if (!lp) return false;
    std::memcpy(line_text(lp), text, size_t(length));
    link_before(text_head, lp);
    text_pos = lp;
    return true;
}

bool macro_extend_text(const char* text, int length) {
    if (!text_head) return false;
    Line* last = text_head->prev;
    if (last == text_head) return macro_append_text(text);
    if (last->used + length > last->size) {
        Line* bigger = line_alloc_spare(last->used + length);
        if (!bigger) return false;
        bigger->used = last->used;
        std::memcpy(line_text(bigger), line_text(last), size_t(last->used));
        ring_replace(last, bigger);
        line_dispose(last);
        last = bigger;
    }
    std::memcpy(line_text(last) + last->used, text, size_t(length));
    last->used += length;
    text_pos = last;
    return true;
}

void macro_remove_last_text() {
    if (!text_head || text_head->prev == text_head) return;
    line_release(text_head->prev);
    text_pos = text_head->prev;
}

CommandStatus start_kbd_macro(int, int16_t) {
    slot_count = 0;
    if (macro_defining) {
        echo_message("Already defining macro!");
        macro_defining = false;
        return STATUS_FALSE;
    }
    free_text();
    text_head = line_alloc(0);
    if (!text_head) return STATUS_FALSE;
    echo_message("Defining Keyboard Macro...");
    ring_init(text_head);
    text_pos = text_head;
    macro_defining = true;
    return STATUS_TRUE;
}

CommandStatus end_kbd_macro(int, int16_t) {
    macro_defining = false;
    echo_message("End Keyboard Macro Definition.");
    return STATUS_TRUE;
}

CommandStatus call_last_kbd_macro(int, int16_t n) {
    if (macro_defining) return STATUS_FALSE;
    if (slot_count == MACRO_SLOTS && slots[MACRO_SLOTS - 1].fn != end_kbd_macro)
        return STATUS_FALSE;
    if (slot_count == 0 || !text_head) return STATUS_TRUE;
    macro_replaying = true;
    for (int16_t round = 0; round < n; ++round) {
        text_pos = text_head->next;
        int flags = 0;
        int16_t count = 1;
        for (int i = 0; i < slot_count - 1; ++i) {
            const Slot& slot = slots[i];
            if (slot.kind == SLOT_COMMAND && slot.fn == universal_argument) {
                // A marker whose count did not fit stands for nothing.
                if (slots[i + 1].kind == SLOT_COUNT) {
                    flags = ARG_ANY;
                    count = slots[++i].count;
                }
                continue;
            }
            if (slot.kind != SLOT_COMMAND || !slot.fn) continue;
            if (slot.fn(flags, count) != STATUS_TRUE) {
                macro_replaying = false;
                return STATUS_FALSE;
            }
            prev_cmd_flags = cmd_flags;
            cmd_flags = 0;
            flags = 0;
            count = 1;
        }
    }
    macro_replaying = false;
    return STATUS_TRUE;
}

const Line* macro_take_text_line() {
    if (!text_pos || text_pos == text_head) return nullptr;
    const Line* lp = text_pos;
    text_pos = text_pos->next;
    return lp;
}

void macro_reset() {
    macro_pop_replies();
    free_text();
    slot_count = 0;
    macro_defining = macro_replaying = false;
}
