// window_text.exe TITLE: prints what a top-level window of another program
// shows, so that tests can read boxes and dialogs without reading pixels:
//   window <title>
//   <class> <id> <text>      one line per child window, in Z order
// Ends with status 2 when no visible window has that title.
#include <windows.h>

#include <cstdio>

namespace {

// Text of a window of another process: WM_GETTEXT crosses processes, where
// GetWindowText would give only a caption.
void print_text(HWND window) {
    char text[4096] = "";
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, 2000, nullptr);
    std::printf("%s", text);
}

BOOL CALLBACK print_child(HWND child, LPARAM) {
    char kind[256] = "";
    GetClassNameA(child, kind, sizeof kind);
    std::printf("%s %d ", kind, GetDlgCtrlID(child));
    print_text(child);
    std::printf("\n");
    return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_text TITLE\n");
        return 1;
    }
    HWND window = FindWindowA(nullptr, argv[1]);
    if (window == nullptr || !IsWindowVisible(window)) return 2;
    std::printf("window ");
    print_text(window);
    std::printf("\n");
    EnumChildWindows(window, print_child, 0);
    return 0;
}
