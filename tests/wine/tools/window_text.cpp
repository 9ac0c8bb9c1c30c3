// window_text.exe TITLE [press TEXT]: prints what a top-level window of
// another program shows, so that tests can read boxes and dialogs without
// reading pixels:
//   window <title>
//   <class> <id> <text>      one line per child window, in Z order
// With "press", clicks the child button whose text is TEXT instead (the
// topmost window of that title when there are several), whatever has the
// keyboard focus. Ends with status 2 when no visible window has that title,
// 3 when it has no such button.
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

struct ButtonSearch {
    const char* text;
    HWND found;
};

BOOL CALLBACK find_button(HWND child, LPARAM context) {
    auto* search = reinterpret_cast<ButtonSearch*>(context);
    char kind[64] = "";
    char text[256] = "";
    GetClassNameA(child, kind, sizeof kind);
    SendMessageTimeoutA(child, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, 2000, nullptr);
    const char* plain = text[0] == '&' ? text + 1 : text;
    if (lstrcmpiA(kind, "Button") != 0 || lstrcmpA(plain, search->text) != 0) return TRUE;
    search->found = child;
    return FALSE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 4 && lstrcmpA(argv[2], "press") == 0)) {
        std::fprintf(stderr, "usage: window_text TITLE [press TEXT]\n");
        return 1;
    }
    HWND window = FindWindowA(nullptr, argv[1]);
    if (window == nullptr || !IsWindowVisible(window)) return 2;
    if (argc == 4) {
        ButtonSearch search{argv[3], nullptr};
        EnumChildWindows(window, find_button, reinterpret_cast<LPARAM>(&search));
        if (search.found == nullptr) return 3;
        // Posted, not sent: the box's owner runs its own modal loop.
        PostMessageA(search.found, BM_CLICK, 0, 0);
        return 0;
    }
    std::printf("window ");
    print_text(window);
    std::printf("\n");
    EnumChildWindows(window, print_child, 0);
    return 0;
}
