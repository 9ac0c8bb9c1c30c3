// The main window, its class, device context and font.
#include "win/app/front.h"
#include "win/core/window_commands.h"
#include "win/core/window_frame.h"
#include "win/view/grid_terminal.h"

FrontEnd front = {};

namespace {

constexpr int FONT_HEIGHT = 14;
constexpr int FONT_WEIGHT = 432;
constexpr int START_ROWS = 25;
constexpr int START_COLS = 80;

}  // namespace

void choose_font() {
    // A fixed-pitch face; where there is no "terminal" face the system picks
    // another fixed-pitch one, so the cell size is always read back.
    front.font = CreateFontW(FONT_HEIGHT, 0, 0, 0, FONT_WEIGHT, FALSE, FALSE, FALSE,
                             DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, L"terminal");
    if (front.font) front.old_font = HFONT(SelectObject(front.dc, front.font));
    TEXTMETRICW metrics;
    GetTextMetricsW(front.dc, &metrics);
    front.cell_width = metrics.tmAveCharWidth > 0 ? metrics.tmAveCharWidth : 8;
    front.cell_height = metrics.tmHeight > 0 ? metrics.tmHeight : 14;
}

void size_window_to_cells(int rows, int cols) {
    RECT place;
    GetWindowRect(front.window, &place);
    RECT wanted = {0, 0, cols * front.cell_width, rows * front.cell_height};
    AdjustWindowRect(&wanted, WS_OVERLAPPEDWINDOW, GetMenu(front.window) != nullptr);
    MoveWindow(front.window, place.left, place.top, wanted.right - wanted.left,
               wanted.bottom - wanted.top, TRUE);
}

void window_resize_cells(int rows, int cols) {
    if (rows > WINDOW_MAX_ROWS) rows = WINDOW_MAX_ROWS;
    if (cols > WINDOW_MAX_COLS) cols = WINDOW_MAX_COLS;
    if (rows > 0 && cols > 0) size_window_to_cells(rows, cols);
}

bool create_main_window(HINSTANCE instance, int show) {
    front.instance = instance;
    front.text_color = RGB(0, 0, 0);
    front.touched_color = RGB(0, 0, 160);
    front.window_color = RGB(255, 255, 255);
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
    choose_font();
    size_window_to_cells(START_ROWS, START_COLS);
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
