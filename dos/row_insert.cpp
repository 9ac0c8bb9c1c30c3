// Typing inside a row. The core rewrites a row from the first cell that
// changed to the last, so each key typed in front of text would send the
// rest of the row again. When the cells written are mostly the old row
// pushed right, the terminal's own insert-character pushes them instead and
// only the cells that then still differ are written.
#include <algorithm>
#include <cstdlib>

#include "dos/term_caps.h"
#include "dos/term_output.h"

namespace {

constexpr int MAX_INSERT = 16;  // what typeahead may bring between two updates
// Cells between two that differ are written again rather than moved over
// when there are no more than this many.
constexpr int MAX_GAP = 3;
// What a move to another cell of the row costs about.
constexpr int MOVE_COST = 6;

int insert_cost(int count) {
    const TermCaps& caps = term_caps;
    if (caps.ich != nullptr && !(count == 1 && caps.ich1 != nullptr)) {
        return out_cap_length(cap_n(caps.ich, count));
    }
    return count * out_cap_length(caps.ich1);
}

void send_insert(int count) {
    const TermCaps& caps = term_caps;
    if (caps.ich != nullptr && !(count == 1 && caps.ich1 != nullptr)) {
        out_cap(cap_n(caps.ich, count));
    } else {
        out_cap_n(caps.ich1, count);
    }
}

// The row as the terminal shows it after inserting `shift` blanks at col.
void shifted_row(const GridCell* old_row, int col, int shift, GridCell* out) {
    std::copy(old_row, old_row + col, out);
    std::fill(out + col, out + col + shift, BLANK_CELL);
    std::copy(old_row + col, old_row + DOS_COLS - shift, out + col + shift);
}

// The cells to write to turn `shown` into `wanted` from col on, as runs
// [start, end); returns their cost in bytes, moves included, or as soon as
// it reaches `limit`, something at least that.
struct Span {
    int start;
    int end;
};
int spans_to_write(const GridCell* shown, const GridCell* wanted, int col, int limit, Span* spans,
                   int* count) {
    int cost = 0;
    *count = 0;
    int at = col;  // where the cursor is: insert-character leaves it at col
    for (int j = col; j < DOS_COLS; ++j) {
        if (shown[j] == wanted[j]) continue;
        if (*count > 0 && j - spans[*count - 1].end <= MAX_GAP) {
            for (int g = spans[*count - 1].end; g <= j; ++g)
                cost += glyph_bytes[wanted[g].byte].length;
            spans[*count - 1].end = j + 1;
        } else {
            if (j != at) cost += MOVE_COST;
            cost += glyph_bytes[wanted[j].byte].length;
            spans[(*count)++] = {j, j + 1};
        }
        at = j + 1;
        if (cost >= limit) return cost;
    }
    return cost;
}

// Whether the run looks like the old row pushed right by `shift` at col:
// most of a few cells spread over its tail are the old cells. Rows that are
// new text (paging, a redraw) fail at once, before the costlier count.
bool looks_pushed(const GridCell* old_row, int col, const GridCell* run, int length, int shift) {
    constexpr int SAMPLES = 8;
    const int tail = length - shift;
    const int step = tail > SAMPLES ? tail / SAMPLES : 1;
    int looked = 0;
    int same = 0;
    for (int k = shift; k < length; k += step) {
        ++looked;
        if (run[k] == old_row[col + k - shift]) ++same;
    }
    return 2 * same > looked;
}

bool all_of_blank(const GridCell* cells, int count) {
    return std::all_of(cells, cells + count, [](GridCell c) { return c == BLANK_CELL; });
}

bool all_normal(const GridCell* cells, int count) {
    return std::all_of(cells, cells + count, [](GridCell c) { return c.attr == ATTR_NORMAL; });
}

}  // namespace

bool send_run_as_insert(int row, int col, const GridCell* run, int length) {
    TermOutput& out = term_output;
    if (!term_can_insert_chars() || out.clipped || length < 4) return false;
    GridCell* old_row = out.grid[row];
    bool any_pushed = false;
    for (int shift = 1; shift <= MAX_INSERT && shift < length && !any_pushed; ++shift)
        any_pushed = looks_pushed(old_row, col, run, length, shift);
    if (!any_pushed) return false;
    if (!all_normal(run, length) || !all_normal(old_row + col, DOS_COLS - col)) return false;

    GridCell wanted[DOS_COLS];
    std::copy(old_row, old_row + DOS_COLS, wanted);
    std::copy(run, run + length, wanted + col);
    // The plain way: the run without the cells at its ends that already show.
    int first = 0;
    int end = length;
    while (first < end && old_row[col + first] == run[first]) ++first;
    while (end > first && old_row[col + end - 1] == run[end - 1]) --end;
    int plain = 0;
    for (int i = first; i < end; ++i) plain += glyph_bytes[run[i].byte].length;
    if (first > 0) plain += MOVE_COST;
    if (plain <= 4) return false;  // no insert is shorter
    // A wider terminal shows what the insert pushes past column 80.
    const bool wide = out.term_cols > DOS_COLS;

    int best_shift = 0;
    int best_cost = plain;
    for (int shift = 1; shift <= MAX_INSERT && shift < length; ++shift) {
        const int fixed = insert_cost(shift);
        if (fixed >= best_cost) break;
        if (!looks_pushed(old_row, col, run, length, shift)) continue;
        GridCell shown[DOS_COLS];
        shifted_row(old_row, col, shift, shown);
        Span spans[DOS_COLS];
        int count = 0;
        int cost = fixed + spans_to_write(shown, wanted, col, best_cost - fixed, spans, &count);
        if (wide && !all_of_blank(old_row + DOS_COLS - shift, shift)) cost += MOVE_COST + 3;
        if (cost < best_cost) {
            best_cost = cost;
            best_shift = shift;
        }
    }
    if (best_shift == 0) return false;

    GridCell shown[DOS_COLS];
    shifted_row(old_row, col, best_shift, shown);
    const bool pushed_out = wide && !all_of_blank(old_row + DOS_COLS - best_shift, best_shift);
    Span spans[DOS_COLS];
    int count = 0;
    spans_to_write(shown, wanted, col, DOS_COLS * 8, spans, &count);
    emit_attr(ATTR_NORMAL);
    emit_move(row, col);
    send_insert(best_shift);
    std::copy(wanted, wanted + DOS_COLS, old_row);
    for (int i = 0; i < count; ++i) emit_cells(row, spans[i].start, spans[i].end);
    if (pushed_out) {
        emit_move(row, DOS_COLS);
        emit_attr(ATTR_NORMAL);
        if (term_caps.el != nullptr) {
            out_cap(term_caps.el);
        } else {
            for (int i = 0; i < best_shift; ++i) out_bytes(" ", 1);
            out.at_row = -1;
        }
    }
    return true;
}
