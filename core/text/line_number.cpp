#include "core/text/line_number.h"

namespace {

struct Memo {
    Buffer* bp;  // null: nothing remembered
    Line* line;
    int32_t number;
};
Memo memo{};

}  // namespace

int32_t line_number_of(Buffer* bp, Line* lp) {
    Line* header = bp->header;
    // Three cursors: forward from the first line, and both ways from the
    // remembered line; the first to meet lp gives the answer. The forward
    // cursor may step onto the header, whose number is one past the last.
    Line* from_start = header->next;
    int32_t start_n = 1;
    bool have_memo = memo.bp == bp && memo.line;
    Line* fwd = have_memo ? memo.line : header;
    Line* bwd = fwd;
    int32_t fwd_n = memo.number;
    int32_t bwd_n = memo.number;
    int32_t answer;
    for (;;) {
        if (from_start == lp) {
            answer = start_n;
            break;
        }
        if (have_memo) {
            if (fwd == lp) {
                answer = fwd_n;
                break;
            }
            if (bwd == lp) {
                answer = bwd_n;
                break;
            }
            if (fwd != header) {
                fwd = fwd->next;
                ++fwd_n;
            }
            if (bwd != header && bwd->prev != header) {
                bwd = bwd->prev;
                --bwd_n;
            }
        }
        if (from_start == header) return 0;  // lp is not in this ring
        from_start = from_start->next;
        ++start_n;
    }
    memo = {bp, lp, answer};
    return answer;
}

void line_number_replaced(Buffer* bp, Line* old_lp, Line* new_lp) {
    if (memo.bp == bp && memo.line == old_lp) memo.line = new_lp;
}

void line_number_inserted(Buffer* bp, Line* added) {
    if (memo.bp != bp || !memo.line) return;
    if (memo.line == bp->header || memo.line == added->next) {
        ++memo.number;
    } else if (memo.line == added->prev || added->next == bp->header) {
        // Added after the remembered line: its number stays.
    } else {
        memo = {};
    }
}

void line_number_removed(Buffer* bp, Line* gone) {
    if (memo.bp != bp || !memo.line) return;
    if (memo.line == bp->header) {
        --memo.number;
    } else if (memo.line == gone) {
        if (gone->prev == bp->header)
            memo = {};
        else
            memo = {bp, gone->prev, memo.number - 1};
    } else if (memo.line == gone->prev || gone->next == bp->header) {
        // Removed after the remembered line.
    } else {
        memo = {};
    }
}

void line_number_forget() {
    memo = {};
}
