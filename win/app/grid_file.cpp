// A diagnostic for tests and bug reports: when MORVAX_GRID_FILE names a
// file, the grid (with the caret, the title and the colours) is written
// there whenever it changed and the editor is about to wait, through a
// temporary file renamed over it, so a reader never sees half a grid. Its
// first line carries a sequence number that grows with each write; the
// second the screen position of the cells and their size; the third how
// many text-drawing calls and cells were drawn so far; the fourth how many
// beeps there were; the fifth the three colours the cells are drawn in, as
// RGB values.
#include <algorithm>
#include <cstdio>
#include <string>

#include "core/display/terminal.h"
#include "win/app/front.h"
#include "win/view/cell_grid.h"

namespace {

uint32_t written_version = ~0u;
std::string written_title;
int written_row = -1, written_col = -1;
long written_beeps = -1;
COLORREF written_colors[3] = {};
unsigned long sequence = 0;

}  // namespace

void write_grid_file() {
    static const wchar_t* target = _wgetenv(L"MORVAX_GRID_FILE");
    if (!target || !*target) return;
    const COLORREF colors[3] = {front.text_color, front.window_color, front.touched_color};
    if (grid.version == written_version && written_title == front.title &&
        written_row == cursor_row && written_col == cursor_col && written_beeps == front.beeps &&
        std::equal(colors, colors + 3, written_colors))
        return;
    std::copy(colors, colors + 3, written_colors);
    written_version = grid.version;
    written_title = front.title;
    written_row = cursor_row;
    written_col = cursor_col;
    written_beeps = front.beeps;
    // Where the cells are on the screen, for tools that point at them.
    POINT origin = {0, 0};
    ClientToScreen(front.window, &origin);
    char head[256];
    std::snprintf(head, sizeof head,
                  "seq %lu\nclient %ld %ld cell %d %d\ndrawn %ld calls %ld cells\nbeeps %ld\n"
                  "colors text %lu window %lu touched %lu\n",
                  ++sequence, long(origin.x), long(origin.y), front.cell_width, front.cell_height,
                  front.text_calls, front.cells_drawn, front.beeps,
                  static_cast<unsigned long>(colors[0]), static_cast<unsigned long>(colors[1]),
                  static_cast<unsigned long>(colors[2]));
    const std::string text =
        head + grid_dump(cursor_row, cursor_col, front.caret_shown, front.title);
    std::wstring temporary = std::wstring(target) + L".tmp";
    HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD done = 0;
    const bool ok =
        WriteFile(file, text.data(), DWORD(text.size()), &done, nullptr) && done == text.size();
    CloseHandle(file);
    if (!ok || !MoveFileExW(temporary.c_str(), target, MOVEFILE_REPLACE_EXISTING))
        DeleteFileW(temporary.c_str());
}
