// The window procedure. It never runs a command: keys, mouse actions,
// resizing and closing become keys and named commands in kbdinput, which
// the main loop runs as if typed.
#include "core/command/dispatch.h"
#include "core/command/echo.h"
#include "core/display/terminal.h"
#include "win/app/front.h"
#include "win/input/key_translate.h"
#include "win/input/mouse_input.h"

namespace {

constexpr int IDLE_TICKS_PER_KEY = 48;

KeyModifiers modifiers() {
    return {GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_MENU) < 0};
}

LRESULT key_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (!front.ready) return DefWindowProcW(window, message, wparam, lparam);
    // Alt+Tab and Alt+Space belong to the system.
    if ((message == WM_SYSKEYDOWN && wparam == VK_TAB) || (message == WM_SYSCHAR && wparam == ' '))
        return DefWindowProcW(window, message, wparam, lparam);
    front.idle_ticks =
        front.idle_ticks > IDLE_TICKS_PER_KEY ? front.idle_ticks - IDLE_TICKS_PER_KEY : 0;
    if (mouse_buttons() != 0) return 0;
    KeyMessage kind = KeyMessage::key_down;
    if (message == WM_SYSKEYDOWN) kind = KeyMessage::sys_key_down;
    if (message == WM_CHAR) kind = KeyMessage::character;
    if (message == WM_SYSCHAR) kind = KeyMessage::sys_character;
    translate_key(kind, unsigned(wparam), modifiers());
    return 0;
}

LRESULT mouse(HWND window, MouseMessage kind, LPARAM lparam, WPARAM wparam) {
    if (!front.ready) return 0;
    int row, col;
    cell_of_point(short(LOWORD(lparam)), short(HIWORD(lparam)), front.cell_width, front.cell_height,
                  &row, &col);
    const MouseCapture capture = mouse_message(kind, row, col, (wparam & MK_SHIFT) != 0);
    if (capture == MouseCapture::take) SetCapture(window);
    if (capture == MouseCapture::release) ReleaseCapture();
    return 0;
}

}  // namespace

LRESULT CALLBACK MAINWNDPROC(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_CREATE: front.timer = SetTimer(window, 1, TICK_MS, nullptr); return 0;
        case WM_SIZE:
            if (wparam != SIZE_MINIMIZED && front.ready) {
                ValidateRect(window, nullptr);
                queue_command_name("redraw-display");
            }
            update_title();
            return 0;
        case WM_SETFOCUS: caret_create(); return 0;
        case WM_KILLFOCUS: caret_destroy(); return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(window, &ps);
            const RECT damaged = ps.rcPaint;
            EndPaint(window, &ps);
            if (IsIconic(window) || !front.ready) return 0;
            paint_window(damaged);
            // The grid has put back everything; a line being read is drawn again
            // by its reader all the same. A question or a pending prefix key gets
            // nothing it could take for an answer.
            if (in_line_prompt) kbd_enqueue(26);
            return 0;
        }
        case WM_CLOSE:
            if (front.ready) queue_command_name("save-buffers-kill-tedrix");
            return 0;
        case WM_QUERYENDSESSION: return front.ready ? query_end_session() : TRUE;
        case WM_SYSCOLORCHANGE: return 0;
        case WM_MOUSEACTIVATE: return MA_ACTIVATEANDEAT;
        case WM_KEYDOWN:
        case WM_CHAR:
        case WM_SYSKEYDOWN:
        case WM_SYSCHAR: return key_message(window, message, wparam, lparam);
        case WM_SYSKEYUP:
            // Released alone, Alt or F10 would open the system menu and take the
            // keys that follow.
            if (front.ready && wparam != VK_TAB) return 0;
            break;
        case WM_COMMAND:
            if (front.ready && lparam == 0) menu_bar_command(LOWORD(wparam));
            return 0;
        case WM_SYSCOMMAND:
            if (front.ready && system_menu_command(int(wparam))) return 0;
            break;
        case WM_DROPFILES: drop_message(HDROP(wparam)); return 0;
        case WM_TIMER:
            if (front.ready) tick();
            return 0;
        case WM_LBUTTONDOWN: return mouse(window, MouseMessage::left_down, lparam, wparam);
        case WM_LBUTTONUP: return mouse(window, MouseMessage::left_up, lparam, wparam);
        case WM_LBUTTONDBLCLK: return mouse(window, MouseMessage::left_double, lparam, wparam);
        case WM_RBUTTONDOWN: return mouse(window, MouseMessage::right_down, lparam, wparam);
        case WM_RBUTTONUP: return mouse(window, MouseMessage::right_up, lparam, wparam);
        case WM_MOUSEMOVE: return mouse(window, MouseMessage::move, lparam, wparam);
        default: break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}
