// Files dropped from a file manager (WM_DROPFILES): the names and the drop
// point are read here, and win/core/file_drop.cpp decides what they do. A
// drop is refused with a beep while the editor is not free to take it; a
// name too long for the records is skipped whole, never cut.
#include <vector>

#include "core/command/dispatch.h"
#include "core/command/echo.h"
#include "win/app/front.h"
#include "win/core/file_drop.h"
#include "win/input/mouse_input.h"

void drop_message(HDROP drop) {
    const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    if (count == 0 || !front.ready) {
        DragFinish(drop);
        return;
    }
    if (drop_refused()) {
        DragFinish(drop);
        MessageBeep(MB_OK);
        return;
    }
    POINT point;
    DragQueryPoint(drop, &point);
    int row, col;
    cell_of_point(point.x, point.y, front.cell_width, front.cell_height, &row, &col);
    const UINT limit = UINT(drop_name_limit());
    std::vector<std::vector<char>> names;
    bool skipped = false;
    for (UINT i = 0; i < count; ++i) {
        const UINT length = DragQueryFileA(drop, i, nullptr, 0);
        if (length == 0 || length > limit) {
            skipped = skipped || length > limit;
            continue;
        }
        std::vector<char> name(length + 1);
        if (DragQueryFileA(drop, i, name.data(), length + 1) != length) continue;
        names.push_back(std::move(name));
    }
    DragFinish(drop);
    std::vector<const char*> list;
    for (const auto& name : names) list.push_back(name.data());
    drop_files(row, col, list.data(), int(list.size()));
    if (skipped) echo_message("File name too long");
    // Wakes the main loop so that it redisplays.
    queue_command_name("");
}
