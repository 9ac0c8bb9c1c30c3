// Output after a full redraw of some window: rows whose text only moved up
// or down are scrolled into place with line insert and delete when that
// costs fewer characters than rewriting them. The cheapest edit from the
// physical to the virtual rows is found by dynamic programming over the
// band of rows that differ.
#include <algorithm>

#include "core/display/screen_rows.h"
#include "core/display/terminal.h"

namespace {

constexpr int16_t CLEAR_COST = 2;
constexpr int16_t INSERT_COST = 5;
constexpr int16_t DELETE_COST = 5;

struct Score {
    uint8_t from_row;  // physical rows used by the entry this one came from
    uint8_t from_col;  // virtual rows made by it
    int16_t cost;
};
Score scores[SCREEN_MAX_ROWS + 1][SCREEN_MAX_ROWS + 1];

void hash_row(ScreenRow* r) {
    const int cols = row_width();
    int length = cols;
    while (length > 0 && r->text[length - 1] == ' ') --length;
    int16_t hash = 0;
    for (int i = length - 1; i >= 0; --i)
        hash = static_cast<int16_t>(hash * 33 + static_cast<signed char>(r->text[i]));
    r->hash = hash;
    r->cost = static_cast<int16_t>(length + std::min<int>(CLEAR_COST, cols - length));
    r->flags &= static_cast<uint8_t>(~ROW_HASH_STALE);
}

bool rows_match(const ScreenRow& v, const ScreenRow& p) {
    return v.color == p.color && v.hash == p.hash;
}

void set_score(int i, int j, int from_i, int from_j, int cost) {
    scores[i][j] = {static_cast<uint8_t>(from_i), static_cast<uint8_t>(from_j),
                    static_cast<int16_t>(cost)};
}

// scores[i][j]: cheapest way to turn the first i physical rows of the band
// into its first j virtual rows.
void compute_scores(int top, int size) {
    auto virtual_cost = [top](int j) { return virtual_screen[top + j - 1].cost; };
    set_score(0, 0, 0, 0, 0);
    for (int j = 1; j <= size; ++j)
        set_score(0, j, 0, j - 1, scores[0][j - 1].cost + INSERT_COST + virtual_cost(j));
    for (int i = 1; i <= size; ++i) {
        set_score(i, 0, i - 1, 0, scores[i - 1][0].cost + DELETE_COST);
        for (int j = 1; j <= size; ++j) {
            // Rows deleted at the end of the band or inserted below its last
            // physical row fall off the band without a terminal operation.
            int best = scores[i - 1][j].cost + (j == size ? 0 : DELETE_COST);
            int from_i = i - 1, from_j = j;
            int cost = scores[i][j - 1].cost + virtual_cost(j) + (i == size ? 0 : INSERT_COST);
            if (cost < best) {
                best = cost;
                from_i = i;
                from_j = j - 1;
            }
            cost = scores[i - 1][j - 1].cost;
            if (!rows_match(virtual_screen[top + j - 1], physical_screen[top + i - 1]))
                cost += virtual_cost(j);
            if (cost < best) {
                best = cost;
                from_i = i - 1;
                from_j = j - 1;
            }
            set_score(i, j, from_i, from_j, best);
        }
    }
}

// Deletes are sent before the steps above them and inserts after, so each
// operation finds the rows above it already where it expects them.
void apply_scores(int i, int j, int top, int size) {
    if (i == 0 && j == 0) return;
    const Score& s = scores[i][j];
    if (s.from_row == i) {
        int n = 0, ri = i, rj = j;
        while (!(ri == 0 && rj == 0) && scores[ri][rj].from_row == ri) {
            rj = scores[ri][rj].from_col;
            ++n;
        }
        apply_scores(ri, rj, top, size);
        if (i != size) {
            term_set_color(COLOR_TEXT);
            term_insert_lines(top + j - n, top + size - 1, n);
        }
        for (int row = top + j - n; row < top + j; ++row)
            put_row(row, &virtual_screen[row], &blank_row);
    } else if (s.from_col == j) {
        int d = 0, ri = i, rj = j;
        while (!(ri == 0 && rj == 0) && scores[ri][rj].from_col == rj) {
            ri = scores[ri][rj].from_row;
            ++d;
        }
        if (j != size) {
            term_set_color(COLOR_TEXT);
            term_delete_lines(top + i - d, top + size - 1, d);
        }
        apply_scores(ri, rj, top, size);
    } else {
        apply_scores(s.from_row, s.from_col, top, size);
        put_row(top + j - 1, &virtual_screen[top + j - 1], &physical_screen[top + i - 1]);
    }
}

void output_matching(int row) {
    put_row(row, &virtual_screen[row], &physical_screen[row]);
    copy_row(&virtual_screen[row], &physical_screen[row]);
}

}  // namespace

void update_with_row_moves() {
    const int rows = window_area_rows();
    for (int row = 0; row < rows; ++row) {
        if (virtual_screen[row].flags & ROW_HASH_STALE) hash_row(&virtual_screen[row]);
        if (physical_screen[row].flags & ROW_HASH_STALE) hash_row(&physical_screen[row]);
    }
    int top = 0;
    while (top < rows && rows_match(virtual_screen[top], physical_screen[top]))
        output_matching(top++);
    if (top == rows) return;
    int bottom = rows - 1;
    while (bottom > top && rows_match(virtual_screen[bottom], physical_screen[bottom]))
        output_matching(bottom--);

    const int size = bottom - top + 1;
    if (size <= 0) term_panic("Illegal screen size in update");
    compute_scores(top, size);
    apply_scores(size, size, top, size);
    for (int row = top; row <= bottom; ++row) copy_row(&virtual_screen[row], &physical_screen[row]);
}
