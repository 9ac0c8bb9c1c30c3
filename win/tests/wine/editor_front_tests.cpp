// The front end with the editor running behind it, in the test's own
// process: the session-end question answered by a helper thread as a user
// would, files dropped as a file manager drops them (an HDROP block built
// here), the idle-time logs of the tick, and the menu bar. The editor's
// main loop runs one pass at a time; a pass that waits for a key handles the
// messages posted before it, as the real program does.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/command/dispatch.h"
#include "core/command/echo.h"
#include "core/command/queue_reply.h"
#include "core/display/terminal.h"
#include "core/editor/main_loop.h"
#include "core/text/buffers.h"
#include "core/text/records.h"
#include "win/app/front.h"
#include "win/tests/wine/front_check.h"
#include "win/core/menu_tables.h"
#include "win/view/cell_grid.h"

// After windows.h (front.h): the drop block's header.
#include <shlobj.h>

namespace {

std::string dir;   // a fresh directory for the files, with the home directory in it
std::string home;  // where the log list goes

std::string read_file(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return "(missing)";
    std::string out;
    char buffer[512];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
    std::fclose(f);
    return out;
}

void write_file(const std::string& path, const std::string& bytes) {
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

bool exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Runs the main loop until every queued key is used.
void run_keys() {
    for (int i = 0; i < 1000 && (kbd_count() > 0 || key_pending()); ++i) editor_pass();
}

void visit(const std::string& path) {
    prompt_preset_enabled = false;
    queue_command_name("find-file");
    queue_reply(path.c_str());
    run_keys();
}

void type(const char* text) {
    for (const char* p = text; *p; ++p) kbd_enqueue(KeyCode(static_cast<unsigned char>(*p)));
    run_keys();
}

std::string grid_row(int row) {
    std::string out;
    for (int c = 0; c < grid.cols; ++c) out += char(grid.cells[row][c].byte);
    return out;
}

std::string text_of(const Buffer* bp) {
    std::string out;
    for (const Line* lp = bp->header->next; lp != bp->header; lp = lp->next) {
        if (lp != bp->header->next) out += '\n';
        out.append(reinterpret_cast<const char*>(line_text(lp)), size_t(lp->used));
    }
    return out;
}

// A helper thread answers the next box or dialog of this title with the
// button, as a user would.
struct Answer {
    const wchar_t* title;
    int button;
    bool seen;
};

DWORD WINAPI answer_box(void* data) {
    auto* answer = static_cast<Answer*>(data);
    for (int i = 0; i < 400; ++i) {
        HWND box = FindWindowW(nullptr, answer->title);
        if (box && IsWindowVisible(box)) {
            answer->seen = true;
            PostMessageW(box, WM_COMMAND, WPARAM(answer->button), 0);
            return 0;
        }
        Sleep(25);
    }
    return 1;
}

// Sends the message with a helper ready to answer the box it may open.
LRESULT send_answered(const wchar_t* title, int button, UINT message, WPARAM wparam, LPARAM lparam,
                      bool* asked) {
    Answer answer = {title, button, false};
    HANDLE thread = CreateThread(nullptr, 0, answer_box, &answer, 0, nullptr);
    const LRESULT result = SendMessageW(front.window, message, wparam, lparam);
    if (!answer.seen) {
        // No box came: stop the helper from answering a later one.
        TerminateThread(thread, 0);
    }
    WaitForSingleObject(thread, 5000);
    CloseHandle(thread);
    *asked = answer.seen;
    return result;
}

LRESULT end_session(int button, bool* asked) {
    return send_answered(L"morvax Question", button, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF,
                         asked);
}

std::string drain_queue() {
    std::string out;
    KeyCode key;
    while (kbd_dequeue(&key)) out += key == KEY_MENU_COMMAND ? '|' : char(key);
    return out;
}

void session_end_saves() {
    write_file(dir + "a.txt", "a1\r\n");
    write_file(dir + "b.txt", "b1\r\n");
    visit(dir + "a.txt");
    type("A");
    visit(dir + "b.txt");
    type("B");
    // b cannot be written: it stays unsaved.
    SetFileAttributesA((dir + "b.txt").c_str(), FILE_ATTRIBUTE_READONLY);

    bool asked = false;
    LRESULT r = end_session(IDCANCEL, &asked);
    check(asked, "changed buffers: the session-end question is asked");
    check(r == 0, "Cancel keeps the session");
    check(read_file(dir + "a.txt") == "a1\r\n", "Cancel saves nothing");

    r = end_session(IDYES, &asked);
    check(asked && r == 1, "Yes lets the session end");
    check(read_file(dir + "a.txt") == "Aa1\r\n", "Yes saved a: " + read_file(dir + "a.txt"));
    check(read_file(dir + "b.txt") == "b1\r\n", "the read-only b is not written");
    check(read_file(dir + "b.%%t") == "Bb1\r\n",
          "the unsaved b keeps its log, written now: " + read_file(dir + "b.%%t"));
    check(!exists(dir + "a.%%t"), "the saved a has no log");
    check(exists(home + "morvax.inc"), "the log list stays for the next start");

    SetFileAttributesA((dir + "b.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
    Buffer* b = current_buffer;
    b->flags &= uint16_t(~BUF_CHANGED);
    r = end_session(IDYES, &asked);
    check(!asked && r == 1, "nothing changed: no question");
    check(!exists(dir + "b.%%t") && !exists(home + "morvax.inc"),
          "nothing changed: the logs are cleaned up as at exit");
}

// An HDROP as a file manager hands it over: a DROPFILES header and the
// names, each ended by a NUL, with one more NUL at the end.
HGLOBAL drop_block(const std::vector<std::string>& names, POINT point) {
    size_t size = sizeof(DROPFILES) + 1;
    for (const auto& n : names) size += n.size() + 1;
    HGLOBAL block = GlobalAlloc(GHND, size);
    auto* header = static_cast<DROPFILES*>(GlobalLock(block));
    header->pFiles = sizeof(DROPFILES);
    header->pt = point;
    header->fNC = FALSE;
    header->fWide = FALSE;
    char* p = reinterpret_cast<char*>(header) + sizeof(DROPFILES);
    for (const auto& n : names) {
        std::memcpy(p, n.c_str(), n.size() + 1);
        p += n.size() + 1;
    }
    *p = '\0';
    GlobalUnlock(block);
    return block;
}

POINT cell_point(int row, int col) {
    return {col * front.cell_width + 2, row * front.cell_height + 2};
}

void dropped_files() {
    write_file(dir + "c.txt", "CCC\r\n");
    write_file(dir + "my notes.txt", "hello\r\n");
    write_file(dir + "target.txt", "one\r\ntwo\r\n");
    visit(dir + "target.txt");
    Buffer* target = current_buffer;

    // During a prompt: refused. The prompt then gets C-g, not the file.
    PostMessageW(front.window, WM_DROPFILES, WPARAM(drop_block({dir + "c.txt"}, cell_point(1, 0))),
                 0);
    PostMessageW(front.window, WM_CHAR, 7, 0);
    kbd_enqueue(27);
    kbd_enqueue('x');
    editor_pass();
    check(text_of(target) == "one\ntwo\n",
          "a drop during a prompt inserts nothing: " + text_of(target));
    check(kbd_count() == 0, "a refused drop queues nothing");

    // Between commands: inserted at the drop point; a name too long for the
    // records is skipped, not cut.
    const std::string too_long = dir + std::string(300, 'n') + ".txt";
    PostMessageW(front.window, WM_DROPFILES,
                 WPARAM(drop_block({too_long, dir + "c.txt"}, cell_point(1, 0))), 0);
    editor_pass();
    run_keys();
    check(text_of(target) == "one\nCCC\ntwo\n",
          "a drop between commands inserts at the cell: " + text_of(target));
    check(grid_row(grid.rows - 1).find("File name too long") == 0,
          "the skipped name is reported: " + grid_row(grid.rows - 1));

    // On the mode line: visited in another window, the blank quoted.
    const int mode_row = current_window->top_row + current_window->rows;
    PostMessageW(front.window, WM_DROPFILES,
                 WPARAM(drop_block({dir + "my notes.txt"}, cell_point(mode_row, 3))), 0);
    editor_pass();
    run_keys();
    std::string visited = current_buffer->file_name;
    check(visited.find("my notes.txt") != std::string::npos && text_of(current_buffer) == "hello\n",
          "a drop on a mode line visits the file: " + visited);
    int windows = 0;
    for (Window* wp = window_list; wp; wp = wp->next) ++windows;
    check(windows == 2, "the visit opened another window");
    check(text_of(target) == "one\nCCC\ntwo\n", "a mode-line drop inserts nothing");
}

// The tick writes the logs only between commands.
void idle_logs() {
    write_file(dir + "idle.txt", "i1\r\n");
    visit(dir + "idle.txt");
    type("I");
    const std::string log = dir + "idle.%%t";
    // Inside a prompt: the tick leaves the log alone.
    front.idle_ticks = 48;
    PostMessageW(front.window, WM_TIMER, front.timer, 0);
    PostMessageW(front.window, WM_CHAR, 7, 0);
    kbd_enqueue(27);
    kbd_enqueue('x');
    editor_pass();
    check(!exists(log), "no idle log inside a prompt");
    // Inside a command that is not reading a line (here, between two keys
    // of a sequence): none either.
    front.idle_ticks = 48;
    PostMessageW(front.window, WM_TIMER, front.timer, 0);
    PostMessageW(front.window, WM_CHAR, 7, 0);
    kbd_enqueue(24);  // C-x, then the wait
    editor_pass();
    check(!exists(log), "no idle log in the middle of a key sequence");
    // Between commands: written.
    front.idle_ticks = 48;
    PostMessageW(front.window, WM_TIMER, front.timer, 0);
    PostMessageW(front.window, WM_CHAR, 7, 0);
    editor_pass();
    check(read_file(log) == "Ii1\r\n", "the idle log between commands: " + read_file(log));
    check(front.idle_ticks < 48, "the count starts again after the logs");
}

void system_menu() {
    HMENU menu = GetSystemMenu(front.window, FALSE);
    const int count = GetMenuItemCount(menu);
    std::string tail;
    for (int i = count - 8; i >= 0 && i < count; ++i) {
        wchar_t text[64] = L"";
        GetMenuStringW(menu, UINT(i), text, 64, MF_BYPOSITION);
        char narrow[64];
        WideCharToMultiByte(CP_ACP, 0, text, -1, narrow, 64, nullptr, nullptr);
        tail += std::string(narrow) + "|";
    }
    check(tail == "|Window Men&u|&Font...|C&olors|&Save Settings||&About...|Shoot Me &Dead!|",
          "the system menu's additions: " + tail);
    drain_queue();
    SendMessageW(front.window, WM_SYSCOMMAND, MENU_WINDOW_MENU, 0);
    check(drain_queue() == "|toggle-window-menu ", "Window Menu queues toggle-window-menu");

    bool asked = false;
    send_answered(L"morvax Question", IDNO, WM_SYSCOMMAND, MENU_SHOOT_ME, 0, &asked);
    check(asked && drain_queue().empty(), "Shoot Me Dead! answered No: nothing");
    send_answered(L"morvax Question", IDYES, WM_SYSCOMMAND, MENU_SHOOT_ME, 0, &asked);
    check(asked && drain_queue() == "|%-shootme ", "Shoot Me Dead! answered Yes: %-shootme");

    SendMessageW(front.window, WM_SYSCOMMAND, MENU_ABOUT, 0);
    HWND about = about_box();
    check(about && IsWindowVisible(about) && !IsWindowEnabled(front.window),
          "the about box is open and the main window disabled");
    if (about) SendMessageW(about, WM_COMMAND, 105, 0);
    check(!about_box() && !IsWindow(about) && IsWindowEnabled(front.window),
          "OK closes the about box and enables the main window");
}

void menu_bar() {
    check(GetMenu(front.window) == nullptr, "no menu bar at first");
    queue_command_name("toggle-window-menu");
    run_keys();
    HMENU bar = GetMenu(front.window);
    check(bar != nullptr && GetMenuItemCount(bar) == 5, "toggle-window-menu shows the menu bar");
    // The named items run their commands by name, the File menu's dialog items
    // open their dialogs first.
    drain_queue();
    SendMessageW(front.window, WM_COMMAND, 502, 0);
    std::string queued = drain_queue();
    check(queued == "|save-buffers-kill-tedrix ", "item 502 queues its command: " + queued);
    SendMessageW(front.window, WM_COMMAND, MENU_REVERT, 0);
    SendMessageW(front.window, WM_COMMAND, MENU_APROPOS, 0);
    queued = drain_queue();
    check(queued == "|revert-to-incremental |apropos a\n",
          "330 and 390 queue their commands: " + queued);
    SendMessageW(front.window, WM_COMMAND, 350, 0);
    SendMessageW(front.window, WM_COMMAND, 999, 0);
    check(drain_queue().empty(), "identifiers without an item do nothing");
    // The open dialog cancelled: nothing is queued, the window is usable.
    bool asked = false;
    send_answered(L"Open", IDCANCEL, WM_COMMAND, MENU_FIND_FILE, 0, &asked);
    check(asked && drain_queue().empty() && IsWindowEnabled(front.window),
          "a cancelled open dialog queues nothing");
    // The window keeps its cells: the grid shrinks by the menu's height, and
    // set-window-size counts it in.
    queue_command_name("set-window-size");
    queue_reply("20,70");
    run_keys();
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    run_keys();
    check(screen_rows == 20 && screen_cols == 70,
          "set-window-size with the menu bar: " + std::to_string(screen_rows) + "x" +
              std::to_string(screen_cols));
    queue_command_name("toggle-window-menu");
    run_keys();
    check(GetMenu(front.window) == nullptr, "toggle-window-menu again hides it");
}

}  // namespace

int editor_front_tests() {
    const CheckCounts before = check_counts;
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    dir = std::string(temp) + "morvax-front-" + std::to_string(GetCurrentProcessId()) + "\\";
    home = dir + "home\\";
    CreateDirectoryA(dir.c_str(), nullptr);
    CreateDirectoryA(home.c_str(), nullptr);
    SetEnvironmentVariableA("HOME", home.c_str());
    static char program[] = "morvax.exe";
    static char* argv[] = {program, nullptr};
    editor_start(1, argv);
    add_system_menu_items();
    run_keys();
    session_end_saves();
    dropped_files();
    idle_logs();
    system_menu();
    menu_bar();
    std::printf("editor with the window: %d checks, %d failed\n",
                check_counts.checks - before.checks, check_counts.failures - before.failures);
    return check_counts.failures - before.failures;
}
