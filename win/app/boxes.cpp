// Message boxes, the busy cursor and the mouse cursor's shapes.
#include <cstdlib>

#include "core/display/terminal.h"
#include "win/app/front.h"
#include "win/core/mouse_view.h"
#include "win/core/run_host.h"
#include "win/view/surface.h"

namespace {

HCURSOR special_cursor = nullptr;  // the shape a mouse drag set, until busy_cursor_off

// Converts editor text (code page bytes) for a box.
void widen(const char* text, wchar_t* out, int size) {
    if (MultiByteToWideChar(CP_OEMCP, 0, text, -1, out, size) == 0) out[0] = L'\0';
}

}  // namespace

void surface_alert(const char* text) {
    wchar_t wide[1024];
    widen(text, wide, 1024);
    const bool had_caret = front.caret_shown;
    if (had_caret) caret_hide();
    MessageBoxW(nullptr, wide, L"morvax Message", MB_OK);
    if (had_caret) caret_show();
}

// A question box captioned "morvax Question"; returns the button chosen.
int question_box(const char* text, UINT buttons) {
    wchar_t wide[1024];
    widen(text, wide, 1024);
    return MessageBoxW(nullptr, wide, L"morvax Question", buttons);
}

// The question at the end of a background command.
bool run_host_ask(const char* question) {
    return question_box(question, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void surface_exit(int status) {
    ExitProcess(UINT(status));
}

bool mouse_set_cursor(MouseCursor shape) {
    HCURSOR cursor = nullptr;
    switch (shape) {
        case MOUSE_CURSOR_HAND: cursor = LoadCursorW(front.instance, L"ID_HANDE"); break;
        case MOUSE_CURSOR_IBEAM:
            cursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_IBEAM));
            break;
        case MOUSE_CURSOR_SIZE_NS:
            cursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_SIZENS));
            break;
    }
    if (!cursor) return false;
    special_cursor = cursor;
    SetCursor(cursor);
    return true;
}

bool window_has_focus() {
    return front.window && GetFocus() == front.window;
}

void busy_cursor_on() {
    SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_WAIT)));
}

void busy_cursor_off() {
    special_cursor = nullptr;
    SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)));
}
