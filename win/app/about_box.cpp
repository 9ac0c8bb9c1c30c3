// The about box: the modeless dialog "BANNER", centred on the screen, with
// the main window disabled while it is open. Its messages go through the
// key wait like every other window's.
#include "win/app/front.h"

namespace {

constexpr int ABOUT_OK = 105;
HWND about = nullptr;

INT_PTR CALLBACK about_procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
    if (message != WM_COMMAND || LOWORD(wparam) != ABOUT_OK) return FALSE;
    DestroyWindow(dialog);
    about = nullptr;
    EnableWindow(front.window, TRUE);
    if (!IsIconic(front.window)) SetActiveWindow(front.window);
    return TRUE;
}

}  // namespace

void show_about_box() {
    if (about) return;
    about = CreateDialogW(front.instance, L"BANNER", nullptr, about_procedure);
    if (!about) return;
    RECT box;
    GetWindowRect(about, &box);
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    SetWindowPos(about, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(about, SW_SHOW);
    EnableWindow(front.window, FALSE);
}

HWND about_box() {
    return about;
}
