// Drawing into the virtual screen: the row drawing routines copy runs of
// plain characters straight into the row, so they are checked against
// drawing the same characters one cell at a time, on random text with tabs,
// control characters and high bytes, at every start column and shift that
// matters, including text that runs past the end of the row.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/display/screen_rows.h"
#include "core/text/records.h"
#include "tests/support/harness.h"

namespace {

constexpr int ROW = 3;
constexpr int REFERENCE_ROW = 4;

std::string row_text(int row) {
    return std::string(reinterpret_cast<const char*>(virtual_screen[row].text),
                       static_cast<size_t>(row_width()));
}

// Plain letters mostly, with tabs, control characters, DEL and high bytes
// often enough that runs are short and break at the row's edge.
std::string random_line(std::mt19937& rng, int length) {
    static const char special[] = {'\t', '\x01', '\x1b', '\x7f', '\x1f', ' '};
    std::string s;
    for (int i = 0; i < length; ++i) {
        const unsigned pick = rng() % 10;
        if (pick < 6) {
            s += static_cast<char>('a' + rng() % 26);
        } else if (pick < 9) {
            s += special[rng() % sizeof special];
        } else {
            s += static_cast<char>(0x80 + rng() % 0x80);
        }
    }
    return s;
}

void fill_reference_row(int shift, const std::string& text) {
    draw_move(REFERENCE_ROW, -shift);
    for (const char c : text) {
        if (shift > 0) {
            draw_char_shifted(static_cast<unsigned char>(c));
        } else {
            draw_char(static_cast<unsigned char>(c));
        }
    }
    draw_clear_eol();
    if (shift > 0) virtual_screen[REFERENCE_ROW].text[0] = '$';
}

}  // namespace

TEST(ScreenRows, LinesDrawAsTheyDoCellByCell) {
    start_editor("x");
    Buffer* bp = current_buffer;
    std::mt19937 rng(20261213);
    const int lengths[] = {0, 1, 7, 8, 9, 40, 78, 79, 80, 81, 95, 160, 400};
    for (const int length : lengths) {
        for (int trial = 0; trial < 20; ++trial) {
            const std::string text = random_line(rng, length);
            Line* lp = append_line(bp, text.data(), text.size());
            SCOPED_TRACE("length " + std::to_string(length) + " trial " + std::to_string(trial));
            row_shift = 0;
            draw_line_row(ROW, lp);
            fill_reference_row(0, text);
            ASSERT_EQ(row_text(ROW), row_text(REFERENCE_ROW));
            for (const int shift : {1, 7, 8, 9, 70, 79, 150}) {
                row_shift = shift;
                draw_shifted_row(ROW, lp);
                fill_reference_row(shift, text);
                ASSERT_EQ(row_text(ROW), row_text(REFERENCE_ROW)) << "shift " << shift;
            }
        }
    }
    row_shift = 0;
}

TEST(ScreenRows, StringsAndRepeatsDrawAsTheyDoCellByCell) {
    start_editor("x");
    std::mt19937 rng(1958);
    for (const int start : {0, 1, 40, 75, 79, 80, 85}) {
        for (int trial = 0; trial < 30; ++trial) {
            const std::string text = random_line(rng, static_cast<int>(rng() % 30));
            SCOPED_TRACE("start " + std::to_string(start) + " trial " + std::to_string(trial));
            for (const int row : {ROW, REFERENCE_ROW}) {
                draw_move(row, 0);
                draw_repeat('.', row_width());
            }
            draw_move(ROW, start);
            EXPECT_EQ(draw_string(text.c_str()), static_cast<int>(text.size()));
            draw_move(REFERENCE_ROW, start);
            for (const char c : text) draw_char(static_cast<unsigned char>(c));
            ASSERT_EQ(row_text(ROW), row_text(REFERENCE_ROW));

            const int c = text.empty() ? '-' : static_cast<unsigned char>(text[0]);
            const int count = static_cast<int>(rng() % 90);
            draw_move(ROW, start);
            EXPECT_EQ(draw_repeat(c, count), count);
            draw_move(REFERENCE_ROW, start);
            for (int i = 0; i < count; ++i) draw_char(c);
            ASSERT_EQ(row_text(ROW), row_text(REFERENCE_ROW)) << "repeat of " << c;
        }
    }
}
