// Window messages are handled only here, while the editor waits for a key or
// pauses, and inside message boxes. The caret is visible exactly while the
// editor waits.
#include "core/command/dispatch.h"
#include "core/display/terminal.h"
#include "win/app/front.h"
#include "win/core/mouse_view.h"
#include "win/input/mouse_input.h"
#include "win/view/surface.h"

KeyCode surface_wait_for_key() {
    for (;;) {
        KeyCode key;
        if (kbd_dequeue(&key)) return key;
        const bool focused = front.window && GetFocus() == front.window;
        if (focused && mouse_buttons() == 0 && !front.caret_shown && !IsIconic(front.window))
            caret_show();
        write_grid_file();
        MSG message;
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            // Nobody posts a quit; if it comes, leave as the close box would.
            queue_command_name("save-buffers-kill-tedrix");
            continue;
        }
        if (front.caret_shown) caret_hide();
        // The about box's keys (Return, Space on OK) go to the box.
        if (about_box() && IsDialogMessageW(about_box(), &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void surface_pause(int n) {
    if (!front.timer || !front.window) return;
    write_grid_file();
    // Four ticks of the window's timer per half second; nothing else is handled.
    int ticks = 4 * n;
    MSG message;
    while (ticks > 0 && GetMessageW(&message, front.window, WM_TIMER, WM_TIMER) > 0) {
        if (message.wParam == front.timer) --ticks;
        DispatchMessageW(&message);
    }
}
