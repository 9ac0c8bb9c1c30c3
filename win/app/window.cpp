// The main window, its class, device context and font.
#include "win/app/front.h"
#include "win/app/settings.h"
#include "win/core/window_commands.h"
#include "win/core/window_frame.h"
#include "win/view/grid_terminal.h"

FrontEnd front = {};

namespace {

constexpr int FONT_HEIGHT = 14;  // the font height when the settings name none
constexpr int START_ROWS = 25;
constexpr int START_COLS = 80;

}  // namespace

void size_window_to_cells(int rows, int cols) {
    RECT place;
    GetWindowRect(front.window, &place);
    size_window(place.left, place.top, cols, rows);
}

void window_resize_cells(int rows, int cols) {
    if (rows > WINDOW_MAX_ROWS) rows = WINDOW_MAX_ROWS;
    if (cols > WINDOW_MAX_COLS) cols = WINDOW_MAX_COLS;
    if (rows > 0 && cols > 0) size_window_to_cells(rows, cols);
}

bool create_main_window(HINSTANCE instance, int show) {
    front.instance = instance;
    WNDCLASSW wc = {};
    // Its own device context, kept from creation to exit: painting does not
    // take it away.
    wc.style = CS_DBLCLKS | CS_OWNDC;
    wc.lpfnWndProc = MAINWNDPROC;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(instance, L"ID_NOTICON");
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = WINDOW_CLASS;
    if (!RegisterClassW(&wc)) {
        term_alert("Failed to create window class!", false);
        return false;
    }
    front.window =
        CreateWindowW(WINDOW_CLASS, L"morvax", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    if (!front.window) {
        term_alert("Failed to create window!", false);
        return false;
    }
    front.dc = GetDC(front.window);
    SetBkMode(front.dc, OPAQUE);
    // The font, the colours and the window's place and size in cells.
    load_font_settings(FONT_HEIGHT);
    load_window_settings(START_COLS, START_ROWS);
    ShowWindow(front.window, show);
    UpdateWindow(front.window);
    return true;
}

void destroy_main_window() {
    if (front.timer) KillTimer(front.window, front.timer);
    front.timer = 0;
    if (front.font) {
        SelectObject(front.dc, front.old_font);
        DeleteObject(front.font);
        front.font = nullptr;
    }
    ReleaseDC(front.window, front.dc);
    front.ready = false;
    DestroyWindow(front.window);
    front.window = nullptr;
}
