// Commands on whole buffers: switching, inserting one into another, killing,
// saving several, and the small state toggles.
#include <cstdlib>
#include <cstring>

#include "core/command/echo.h"
#include "core/command/keymap.h"
#include "core/display/terminal.h"
#include "core/edit/basic.h"
#include "core/editor/buffer_cmds.h"
#include "core/files/buffer_ops.h"
#include "core/files/file_check.h"
#include "core/files/save.h"
#include "core/text/buffers.h"
#include "core/text/line_edit.h"
#include "core/text/undo.h"

namespace {

constexpr int BUFFER_REPLY_SIZE = 24;  // names of at most 23 characters
constexpr int BUFFER_PROMPT = PROMPT_FRESH | PROMPT_BUFFER;

// The buffer offered when the reply is empty; remembered as the alternate.
Buffer* default_buffer() {
    // Tries, in order, the alternate buffer, the next buffer in the list, the list head when that
    // is not the current buffer, and *scratch*. The last resort is the list head even if it is the
    // current buffer.
    Buffer* d = current_buffer->alt_buffer;
    if (!d) d = current_buffer->next;
    if (!d && buffer_list != current_buffer) d = buffer_list;
    if (!d) {
        d = find_buffer("*scratch*", true);
        if (!d) d = buffer_list;
    }
    // Whatever fallback was picked is stored as the alternate, so the next empty reply offers the
    // same buffer again.
    current_buffer->alt_buffer = d;
    return d;
}

// Asks for a buffer to switch to, making a new one for an unknown name.
// STATUS_TRUE with *out set, or the status to return.
CommandStatus ask_switch_target(Buffer** out) {
    Buffer* d = default_buffer();
    char reply[BUFFER_REPLY_SIZE];
    // The default is shown only when it exists and differs from the current buffer.
    CommandStatus s = d && d != current_buffer
                          ? prompt_read("Switch to buffer: (default %s) ", reply, sizeof reply,
                                        BUFFER_PROMPT, d->name)
                          : prompt_read("Switch to buffer: ", reply, sizeof reply, BUFFER_PROMPT);
    if (s == STATUS_ABORT) return s;
    // A non-TRUE status with text in the reply is passed back. With an empty reply the code falls
    // through, so the default is taken.
    if (s != STATUS_TRUE && reply[0]) return s;
    *out = !reply[0] && d ? d : find_buffer(reply, true);
    return status_of(*out != nullptr);
}

// Copies the source at dot character by character, with one newline between lines and none after
// the last. line_ends counts those newlines: a source of "a", "b", "c" inserts "a\nb\nc" and
// reports 2.
bool insert_lines_of(const Buffer* source, int32_t* line_ends) {
    *line_ends = 0;
    for (const Line* lp = first_line(source); lp != source->header; lp = lp->next) {
        for (int32_t i = 0; i < lp->used; ++i)
            if (!linsert(1, line_char(lp, i))) return false;
        if (lp->next == source->header) break;
        if (newline(ARG_INTERNAL, 1) != STATUS_TRUE) return false;
        ++*line_ends;
    }
    return true;
}

// ORs the flags into every window showing bp, not only the current one.
void mark_buffer_windows(const Buffer* bp, uint16_t flags) {
    for (Window* wp = window_list; wp; wp = wp->next)
        if (wp->buffer == bp) wp->flags |= flags;
}

}  // namespace

CommandStatus switch_to_buffer(int, int16_t) {
    Buffer* bp = nullptr;
    CommandStatus s = ask_switch_target(&bp);
    if (s != STATUS_TRUE) return s;
    display_buffer(bp, current_window, WIN_FORCE | WIN_HARD | WIN_MODE);
    select_window(current_window);
    cmd_flags |= CFLAG_BUFSTATE;
    return STATUS_TRUE;
}

CommandStatus switch_to_buffer_other_window(int, int16_t) {
    Buffer* bp = nullptr;
    CommandStatus s = ask_switch_target(&bp);
    if (s != STATUS_TRUE) return s;
    // reveal_buffer gives null when it cannot show the buffer. The command then fails and
    // selection is unchanged.
    Window* wp = reveal_buffer(bp);
    if (!wp) return STATUS_FALSE;
    select_window(wp);
    cmd_flags |= CFLAG_BUFSTATE;
    return STATUS_TRUE;
}

CommandStatus insert_buffer(int, int16_t) {
    // Unlike switching, the only default here is the alternate buffer. The lookup passes false, so
    // an unknown name is an error instead of a new buffer.
    Buffer* alt = current_buffer->alt_buffer;
    char reply[BUFFER_REPLY_SIZE];
    CommandStatus s = alt ? prompt_read("Insert buffer: (default %s) ", reply, sizeof reply,
                                        BUFFER_PROMPT, alt->name)
                          : prompt_read("Insert buffer: ", reply, sizeof reply, BUFFER_PROMPT);
    if (s == STATUS_ABORT) return s;
    if (s != STATUS_TRUE && reply[0]) return s;
    Buffer* source = !reply[0] && alt ? alt : find_buffer(reply, false);
    if (!source) {
        echo_beep();
        echo_message("No such buffer.");
        return STATUS_FALSE;
    }
    if (source == current_buffer) {
        echo_message("Cannot insert buffer into self");
        return STATUS_FALSE;
    }
    // The guard of every edit, on the buffer that changes.
    if (current_buffer->flags & BUF_READONLY) {
        echo_beep();
        return STATUS_FALSE;
    }
    if (!file_edit_check(current_buffer)) return STATUS_FALSE;
    undo_clear(current_buffer);
    undo_clear(source);

    int32_t line_ends = 0;
    if (!insert_lines_of(source, &line_ends)) return STATUS_FALSE;
    // The message counts line ends, so inserting a one-line buffer reports "[Inserted 0 lines]".
    if (line_ends == 1)
        echo_message("[Inserted 1 line]");
    else
        echo_message("[Inserted %d lines]", int(line_ends));

    Window* wp = current_window;
    // When the top line is dot's line, it is walked back by line_ends lines, stopping at the first
    // line, and the window is redrawn in full.
    if (wp->top_line == wp->dot_line) {
        for (int32_t i = 0; i < line_ends && wp->top_line->prev != current_buffer->header; ++i)
            wp->top_line = wp->top_line->prev;
        wp->flags |= WIN_HARD;
    }
    return STATUS_TRUE;
}

CommandStatus kill_buffer(int, int16_t) {
    char reply[BUFFER_REPLY_SIZE];
    CommandStatus s = prompt_read("Kill buffer: (default %s) ", reply, sizeof reply, BUFFER_PROMPT,
                                  current_buffer->name);
    if (s == STATUS_ABORT) return s;
    if (s != STATUS_TRUE && reply[0]) return s;
    // An empty reply kills the current buffer. An unknown name fails without a message.
    Buffer* bp = reply[0] ? find_buffer(reply, false) : current_buffer;
    if (!bp) return STATUS_FALSE;
    return delete_buffer(bp);
}

// The argument flags choose the mode: C-u alone forgets the changes, a lone
// minus only checks, anything else asks.
CommandStatus save_some_buffers(int flags, int16_t) {
    // The flags are compared whole. C-u followed by digits, or a minus with digits, therefore
    // falls to SAVE_SOME_ASK.
    SaveSomeMode mode = flags == ARG_UNIVERSAL  ? SAVE_SOME_FORGET
                        : flags == ARG_NEGATIVE ? SAVE_SOME_CHECK
                                                : SAVE_SOME_ASK;
    // Only an aborted save becomes STATUS_ABORT; every other outcome reports success.
    return save_some(mode) == SAVE_SOME_ABORTED ? STATUS_ABORT : STATUS_TRUE;
}

CommandStatus show_filename(int, int16_t) {
    echo_message("Current buffer is on %s disk", current_buffer->file_name);
    return STATUS_TRUE;
}

CommandStatus toggle_modified_state(int, int16_t) {
    Buffer* bp = current_buffer;
    if (bp->flags & BUF_READONLY) {
        echo_message("Readonly buffer.");
        return STATUS_FALSE;
    }
    bool touched = false;
    // Clears LINE_TOUCHED on every line while noting whether any was set. Only then do the windows
    // need a hard redraw besides the mode line.
    for (Line* lp = first_line(bp); lp != bp->header; lp = lp->next) {
        touched = touched || (lp->flags & LINE_TOUCHED);
        lp->flags &= uint8_t(~LINE_TOUCHED);
    }
    // Becoming changed sets BUF_LOG_PENDING; becoming unchanged clears both log flags.
    bp->flags ^= BUF_CHANGED;
    if (bp->flags & BUF_CHANGED)
        bp->flags |= BUF_LOG_PENDING;
    else
        bp->flags &= uint16_t(~(BUF_LOG_PENDING | BUF_LOGGED));
    mark_buffer_windows(bp, touched ? WIN_HARD | WIN_MODE : WIN_MODE);
    cmd_flags |= CFLAG_BUFSTATE;
    return STATUS_TRUE;
}

CommandStatus toggle_read_only(int, int16_t) {
    Buffer* bp = current_buffer;
    // A buffer whose first mode is the "blist" map can never be toggled.
    if (bp->modes[0] == map_by_name("blist")) {
        echo_message("Buffer List readonly!");
        return STATUS_FALSE;
    }
    bp->flags ^= BUF_READONLY;
    // Turning read-only on also drops the changed and log flags. Turning it off restores none of
    // them.
    if (bp->flags & BUF_READONLY)
        bp->flags &= uint16_t(~(BUF_CHANGED | BUF_LOG_PENDING | BUF_LOGGED));
    mark_buffer_windows(bp, WIN_MODE);
    cmd_flags |= CFLAG_BUFSTATE;
    return STATUS_TRUE;
}
