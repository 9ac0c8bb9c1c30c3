// The mode line below each window: markers, buffer and file name, and for
// the current window the program name and the list of modes.
#include <cstring>

#include "core/display/display_build.h"
#include "core/display/screen_rows.h"
#include "core/display/terminal.h"
#include "core/text/modes.h"
#include "core/text/records.h"

namespace {

constexpr const char* PROGRAM_NAME = "morvax";
constexpr int MODE_LIST_COLUMN = 62;
constexpr int CARET_COLUMN = 79;
constexpr size_t LONG_FILE_NAME = 40;  // longer names are cut to their tail
constexpr size_t FILE_NAME_TAIL = 34;

int draw_file_name(const char* name) {
    const size_t len = std::strlen(name);
    if (len <= LONG_FILE_NAME) return draw_string(name);
    return draw_string("..") + draw_string(name + len - FILE_NAME_TAIL);
}

int draw_mode_list(const Buffer* bp) {
    int n = draw_string("(");
    for (int i = 0; i <= bp->mode_count && i < MAX_MODES; ++i) {
        if (i > 0) n += draw_string("-");
        if (bp->modes[i] != nullptr && bp->modes[i]->name != nullptr)
            n += draw_string(bp->modes[i]->name);
    }
    return n + draw_string(")");
}

}  // namespace

void draw_mode_line(const Window* wp) {
    const int row = wp->top_row + wp->rows;
    ScreenRow& r = virtual_screen[row];
    r.color = COLOR_MODELINE;
    r.flags |= ROW_CHANGED | ROW_HASH_STALE;

    const Buffer* bp = wp->buffer;
    const bool current = wp == current_window;
    const int filler = current ? '-' : ' ';
    draw_move(row, 0);
    // n counts the characters handed over, not the columns they take.
    int n = draw_repeat(filler, 1);
    // The window build has the program name in its title bar instead.
    if (display_build.mode_line_program_name) {
        n += current ? draw_string(PROGRAM_NAME)
                     : draw_repeat(' ', static_cast<int>(std::strlen(PROGRAM_NAME)));
        n += draw_repeat(filler, 1);
    }

    int marker = filler;
    if (bp->flags & BUF_READONLY)
        marker = '%';
    else if (bp->flags & BUF_CHANGED)
        marker = '*';
    n += draw_repeat(marker, 1);
    marker = filler;
    if ((bp->flags & BUF_CHANGED) && bp->file_name[0] != '\0')
        marker = (bp->flags & BUF_LOG_PENDING) ? '!' : '+';
    n += draw_repeat(marker, 1);
    n += draw_repeat(filler, 2);

    if (bp->name != nullptr) n += draw_string(bp->name);
    if (bp->file_name[0] != '\0') {
        n += draw_repeat(' ', 3);
        n += draw_file_name(bp->file_name);
        n += draw_repeat(' ', 2);
    }
    if (n < MODE_LIST_COLUMN) n += draw_repeat(' ', MODE_LIST_COLUMN - n);
    if (current) n += draw_mode_list(bp);
    const int cols = row_width();
    if (current && n <= CARET_COLUMN && CARET_COLUMN < cols) {
        n += draw_repeat(filler, CARET_COLUMN - n);
        n += draw_repeat('^', 1);
    }
    if (n < cols) draw_repeat(filler, cols - n);
}
