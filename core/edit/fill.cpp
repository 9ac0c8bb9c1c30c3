// fill-paragraph: the paragraph's words broken anew into lines of at most
// fill_column characters, one space between words and two after a word
// ending a sentence (one followed by a line end or by two blanks). The
// characters before the first word of the paragraph stay as they are.
//
// The new text is worked out from a copy of the paragraph, inserted in front
// of the old lines and only then are the old lines emptied and joined away:
// every step touches one line once, so a paragraph of one huge line costs
// time in proportion to its size, and a step that fails leaves the old text
// whole.
#include <cstdlib>
#include <cstring>

#include "core/base/memory.h"
#include "core/command/echo.h"
#include "core/edit/basic.h"
#include "core/edit/paragraph.h"
#include "core/edit/words.h"
#include "core/edit/motion.h"
#include "core/text/chars.h"
#include "core/text/line_edit.h"
#include "core/text/undo.h"

namespace {

// A block of bytes, line ends as '\n'.
struct Bytes {
    unsigned char* data;
    size_t length;
};

bool is_blank(int c) {
    return c == ' ' || c == '\t' || c == '\n';
}

bool bytes_alloc(Bytes* b, size_t size) {
    b->length = 0;
    b->data = static_cast<unsigned char*>(mem_alloc(size ? size : 1));
    if (!b->data) report_no_memory(int64_t(size));
    return b->data != nullptr;
}

// The paragraph's text from dot up to the end of the line before stop.
bool copy_paragraph(Line* stop, Bytes* out) {
    const Window* wp = current_window;
    size_t size = 0;
    for (const Line* lp = wp->dot_line; lp != stop; lp = lp->next) size += size_t(lp->used) + 1;
    if (!bytes_alloc(out, size)) return false;
    int32_t from = wp->dot_offset;
    for (const Line* lp = wp->dot_line; lp != stop; lp = lp->next) {
        if (lp != wp->dot_line) out->data[out->length++] = '\n';
        std::memcpy(out->data + out->length, line_text(lp) + from, size_t(lp->used - from));
        out->length += size_t(lp->used - from);
        from = 0;
    }
    return true;
}

// The filled text for the words of `in`, the first placed at column `start`
// without a space before it.
bool fill_words(const Bytes& in, int64_t start, Bytes* out) {
    // Each word gains at most a space before it and one after a sentence.
    if (!bytes_alloc(out, in.length * 2 + 2)) return false;
    unsigned char* o = out->data;
    size_t n = 0;
    int64_t column = start;
    bool first = true;
    bool warned = false;
    size_t word_start = 0;
    bool in_word = false;
    for (size_t i = 0; i <= in.length; ++i) {
        const bool at_end = i == in.length;
        const int c = at_end ? '\n' : in.data[i];
        if (!is_blank(c)) {
            if (!in_word) word_start = i;
            in_word = true;
            continue;
        }
        if (!in_word) continue;
        in_word = false;
        const int64_t w = int64_t(i - word_start);
        if (w > FILL_WORD_MAX && !warned) {
            // Kept whole all the same: nothing of the word is dropped.
            echo_message("Word too long!");
            warned = true;
        }
        const int next = i + 1 < in.length ? in.data[i + 1] : '\n';
        // No sentence space at the paragraph's end: it would only trail.
        const bool sentence = !at_end && (c == '\n' || is_blank(next)) &&
                              (char_class[in.data[i - 1]] & CC_SENTENCE_END) && w < FILL_WORD_MAX;
        if (!first && column + 1 + w > fill_column) {
            if (n > 0 && o[n - 1] == ' ') --n;
            o[n++] = '\n';
            column = 0;
        } else if (!first) {
            o[n++] = ' ';
            ++column;
        }
        std::memcpy(o + n, in.data + word_start, size_t(w));
        n += size_t(w);
        column += w;
        if (sentence) {
            o[n++] = ' ';
            ++column;
        }
        first = false;
    }
    out->length = n;
    return true;
}

// Inserts text at dot, '\n' as a line break; each run of other bytes is
// made room for in one step and then written over the room made.
bool insert_bytes(const unsigned char* text, size_t length) {
    size_t i = 0;
    while (i < length) {
        if (text[i] == '\n') {
            if (!split_line()) return false;
            ++i;
            continue;
        }
        const unsigned char* end =
            static_cast<const unsigned char*>(std::memchr(text + i, '\n', length - i));
        size_t run = end ? size_t(end - (text + i)) : length - i;
        if (!linsert(int32_t(run), ' ')) return false;
        const Window* wp = current_window;
        const int32_t start = wp->dot_offset - int32_t(run);
        for (size_t k = 0; k < run; ++k)
            line_put_char(wp->dot_line, start + int32_t(k), text[i + k]);
        i += run;
    }
    return true;
}

// Removes the lines between the dot line and stop: each is emptied, then
// its line end joined away, so nothing is copied and nothing allocated.
bool remove_old_lines(Line* stop) {
    Window* wp = current_window;
    Line* keep = wp->dot_line;
    while (keep->next != stop) {
        Line* old = keep->next;
        wp->dot_line = old;
        wp->dot_offset = 0;
        if (!ldelete(old->used, KILL_NONE)) return false;
        wp->dot_line = keep;
        wp->dot_offset = keep->used;
        if (!ldelete(1, KILL_NONE)) return false;
    }
    return true;
}

}  // namespace

CommandStatus fill_paragraph(int, int16_t) {
    if (!edit_allowed()) return STATUS_FALSE;
    undo_clear(current_buffer);
    Window* wp = current_window;
    Line* header = current_buffer->header;

    forward_paragraph(ARG_INTERNAL, 1);
    // A paragraph that ends the buffer gets a line end after it.
    if (wp->dot_offset != 0 && !split_line()) return STATUS_FALSE;
    Line* stop = wp->dot_line;

    backward_paragraph(ARG_INTERNAL, 1);
    while (!is_word_char() && wp->dot_line != stop)
        if (forward_char(ARG_INTERNAL, 1) != STATUS_TRUE) break;
    if (wp->dot_line == stop || wp->dot_line == header) {
        // No word: nothing to fill.
        if (stop != header && stop->prev != header) {
            wp->dot_line = stop->prev;
            wp->dot_offset = stop->prev->used;
        }
        wp->flags |= WIN_MOVE;
        return STATUS_TRUE;
    }

    Bytes old_text;
    if (!copy_paragraph(stop, &old_text)) return STATUS_FALSE;
    Bytes new_text;
    if (!fill_words(old_text, wp->dot_offset, &new_text)) {
        mem_release(old_text.data);
        return STATUS_FALSE;
    }
    mem_release(old_text.data);

    // The old text goes to a line of its own; the new one is built on the
    // line it leaves, in front of it.
    bool ok = split_line();
    if (ok) {
        Line* old_first = wp->dot_line;
        wp->dot_line = old_first->prev;
        wp->dot_offset = wp->dot_line->used;
        ok = insert_bytes(new_text.data, new_text.length);
        if (ok) {
            // A first deletion into an empty kill buffer is saved there; a
            // single character always fits.
            Line* last = wp->dot_line;
            int32_t end = wp->dot_offset;
            wp->dot_line = last->next;
            wp->dot_offset = 0;
            ok = ldelete(1, KILL_NONE);
            wp->dot_line = last;
            wp->dot_offset = end;
            ok = ok && remove_old_lines(stop);
        }
    }
    mem_release(new_text.data);
    wp->flags |= WIN_MOVE;
    return status_of(ok);
}
