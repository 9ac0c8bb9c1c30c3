// The settings file, the font and colour dialogs and the clipboard in the
// front end's own process under Wine: morvax.ini read and written in the
// user's application-data folder of the test's own prefix (the Windows
// directory's file still read, and the only one without APPDATA), the
// window's place and font from a hostile file kept on the screen, the
// dialogs answered by a
// timer as a user would, and the clipboard's text read back and set with
// the platform's calls. Message boxes are answered the same way and their
// texts kept.
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/display/terminal.h"
#include "core/editor/main_loop.h"
#include "core/text/buffers.h"
#include "core/text/kill_buffer.h"
#include "core/text/records.h"
#include "win/app/clipboard.h"
#include "win/app/front.h"
#include "win/tests/wine/front_check.h"
#include "win/app/settings.h"
#include "win/view/cell_grid.h"
#include "win/view/surface.h"

namespace {

// What the timer does with the next dialog or box it finds: given the
// dialog's window, it acts and returns true when it is done with it.
std::function<bool(HWND)> answer;
// Filled by ok_box and emptied by boxes_seen after each check that reads it.
std::vector<std::string> box_texts;  // texts of the message boxes answered
// Set by each tick that finds a dialog open, so a check can see the main window's state while the
// dialog was up.
bool main_window_enabled_during_dialog = true;

// Finds the first visible window of this thread whose class is the standard dialog class, which
// message boxes and the common dialogs use; returns null when none is open. Sixteen characters
// hold that class name and its terminator.
HWND open_dialog() {
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND w, LPARAM out) -> BOOL {
            wchar_t cls[16];
            GetClassNameW(w, cls, 16);
            if (std::wcscmp(cls, L"#32770") == 0 && IsWindowVisible(w)) {
                *reinterpret_cast<HWND*>(out) = w;
                return FALSE;
            }
            return TRUE;
        },
        LPARAM(&found));
    return found;
}

// A thread timer's callback runs inside any message loop of this thread, including a modal
// dialog's, which is how a dialog opened by a blocking call gets answered. Once the handler
// returns true it is cleared, so a later dialog is not answered by it.
void CALLBACK answer_tick(HWND, UINT, UINT_PTR, DWORD) {
    HWND dialog = open_dialog();
    if (!dialog) return;
    main_window_enabled_during_dialog = IsWindowEnabled(front.window);
    if (answer && answer(dialog)) answer = nullptr;
}

// A message box: its text is kept and OK pressed.
bool ok_box(HWND box) {
    // Keeps the first Static child with text, converted to the OEM code page and cut at 512 units;
    // a box without one adds an empty string.
    std::string text;
    EnumChildWindows(
        box,
        [](HWND w, LPARAM out) -> BOOL {
            wchar_t cls[16], wide[512];
            GetClassNameW(w, cls, 16);
            if (_wcsicmp(cls, L"Static") == 0 && GetWindowTextW(w, wide, 512) > 0) {
                char narrow[512];
                WideCharToMultiByte(CP_OEMCP, 0, wide, -1, narrow, 512, nullptr, nullptr);
                *reinterpret_cast<std::string*>(out) = narrow;
                return FALSE;
            }
            return TRUE;
        },
        LPARAM(&text));
    box_texts.push_back(text);
    // Posted, so the box closes from its own loop after this tick returns.
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    return false;  // every box that follows too
}

std::string boxes_seen() {
    // Messages are pumped first so a box still open is answered and counted; texts are joined by "
    // / " and the list is emptied for the next check.
    pump(200);
    std::string out;
    for (const std::string& t : box_texts) out += (out.empty() ? "" : " / ") + t;
    box_texts.clear();
    return out;
}

std::string windows_dir_file() {
    char dir[MAX_PATH];
    GetWindowsDirectoryA(dir, MAX_PATH);
    return std::string(dir) + "\\morvax.ini";
}

std::string user_dir() {
    char dir[MAX_PATH];
    const DWORD n = GetEnvironmentVariableA("APPDATA", dir, MAX_PATH);
    // Empty when APPDATA is unset or does not fit the buffer; user_file is then just
    // "\morvax.ini".
    return n > 0 && n < MAX_PATH ? std::string(dir) + "\\morvax" : std::string();
}

std::string user_file() {
    return user_dir() + "\\morvax.ini";
}

std::string ini_value(const char* key, const std::string& file = user_file()) {
    char text[100];
    // The "(none)" default tells a missing key from any stored value; values are cut at 99
    // characters.
    GetPrivateProfileStringA("morvax", key, "(none)", text, sizeof text, file.c_str());
    return text;
}

// The whole file, lines joined by "|".
std::string ini_file(const std::string& name = user_file()) {
    // CRs are dropped and each newline becomes '|', so "[morvax]\r\nnewuser=0\r\n" reads
    // "[morvax]|newuser=0|".
    FILE* f = std::fopen(name.c_str(), "rb");
    if (!f) return "(no file)";
    std::string out;
    for (int c; (c = std::fgetc(f)) != EOF;)
        if (c != '\r') out += c == '\n' ? '|' : char(c);
    std::fclose(f);
    return out;
}

void put_ini(const char* key, const char* value, const std::string& file = user_file()) {
    // The user's folder is made first so the profile call can create the file; an error when it
    // already exists is ignored. A null value deletes the key.
    CreateDirectoryA(user_dir().c_str(), nullptr);
    WritePrivateProfileStringA("morvax", key, value, file.c_str());
}

// The folder goes last, since only an empty directory can be removed.
void remove_settings_files() {
    DeleteFileA(windows_dir_file().c_str());
    DeleteFileA(user_file().c_str());
    RemoveDirectoryA(user_dir().c_str());
}

// The arguments match what the no-file checks expect: height 14 and 80 by 25 cells. term_resize
// lets the editor take up the new grid size, and drain_text empties queued command text so later
// checks see only their own.
void reload() {
    load_font_settings(14);
    load_window_settings(80, 25);
    pump();
    term_resize();
    drain_text();
}

// Twice LF_FACESIZE leaves room for multibyte characters in the ANSI name.
std::string face() {
    char name[LF_FACESIZE * 2];
    WideCharToMultiByte(CP_ACP, 0, current_font_spec()->lfFaceName, -1, name, sizeof name, nullptr,
                        nullptr);
    return name;
}

// Rows first, for example "25x80".
std::string grid_size_text() {
    int rows, cols;
    surface_grid_size(&rows, &cols);
    return std::to_string(rows) + "x" + std::to_string(cols);
}

void settings_file() {
    check(!user_dir().empty(), "Wine gives the program APPDATA");
    remove_settings_files();
    reload();
    check(face() == "terminal" && current_font_spec()->lfHeight == 14 &&
              current_font_spec()->lfWeight == 432,
          "no file: the terminal font of height 14, weight 432; got " + face());
    check(front.text_color == GetSysColor(COLOR_WINDOWTEXT) &&
              front.window_color == GetSysColor(COLOR_WINDOW) &&
              front.touched_color == GetSysColor(COLOR_ACTIVECAPTION),
          "no file: the system's colours");
    RECT place;
    GetWindowRect(front.window, &place);
    check(place.left == 0 && place.top == 0, "no file: the window at 0, 0");
    check(grid_size_text() == "25x80", "no file: 25 x 80 cells, got " + grid_size_text());
    // first_run writes newuser=0 to the user's file, which is why the following checks see it and
    // it is false from then on.
    check(first_run(), "the first run is one");
    check(ini_file() == "[morvax]|newuser=0|",
          "afterwards the user's file holds newuser=0: " + ini_file());
    check(ini_file(windows_dir_file()) == "(no file)",
          "and nothing is written in the Windows directory");
    check(!first_run(), "only once");
    reload();
    check(!first_run(), "not after reading the file again");

    put_ini("name", "Courier");
    put_ini("height", "20");
    put_ini("x", "15");
    put_ini("y", "25");
    put_ini("rows", "20");
    put_ini("cols", "60");
    // A COLORREF holds red in its low byte, so 255 is RGB(255, 0, 0), 65535 is RGB(255, 255, 0)
    // and 16711680 is RGB(0, 0, 255).
    put_ini("text", "255");
    put_ini("window", "65535");
    put_ini("touched", "16711680");
    // Taken before reload so the Courier 20 font can be shown to change the cell size.
    const int old_height = front.cell_height;
    reload();
    check(face() == "Courier" && current_font_spec()->lfHeight == 20,
          "the font named in the file: " + face());
    check(front.cell_height != old_height, "its cells are another size");
    GetWindowRect(front.window, &place);
    check(place.left == 15 && place.top == 25, "the window at the file's place");
    check(grid_size_text() == "20x60", "the file's rows and columns: " + grid_size_text());
    check(front.text_color == RGB(255, 0, 0) && front.window_color == RGB(255, 255, 0) &&
              front.touched_color == RGB(0, 0, 255),
          "the file's colours");
    // Rows of 0, columns of -5 and a colour of -1 are out of range and must fall back to the
    // defaults.
    put_ini("rows", "0");
    put_ini("cols", "-5");
    put_ini("text", "-1");
    reload();
    check(grid_size_text() == "25x80", "rows 0 and cols -5 give 25 x 80: " + grid_size_text());
    check(front.text_color == GetSysColor(COLOR_WINDOWTEXT), "a colour of -1 keeps the system's");

    // The keys are deleted so the Windows directory's values can show through.
    put_ini("rows", nullptr);
    put_ini("cols", nullptr);
    put_ini("text", nullptr);

    // Settings an earlier version kept in the Windows directory still count,
    // key by key, where the user's file has none.
    put_ini("rows", "21", windows_dir_file());
    put_ini("cols", "61", windows_dir_file());
    // The user's file still holds x=15, so this x=7 must lose while rows and cols, missing there,
    // are taken.
    put_ini("x", "7", windows_dir_file());
    reload();
    check(grid_size_text() == "21x61",
          "the Windows directory's rows and columns: " + grid_size_text());
    GetWindowRect(front.window, &place);
    check(place.left == 15 && place.top == 25, "the user's file wins over the Windows directory's");

    // Saving: the window's place and size, then only the font and colours
    // while it is maximised.
    answer = ok_box;
    // RGB(1, 2, 3) is 1 + 2 * 256 + 3 * 65536 = 197121, the value the saved touched key must hold.
    front.touched_color = RGB(1, 2, 3);
    // The checks below read the arguments as x 40, y 50, 70 columns and 22 rows.
    size_window(40, 50, 70, 22);
    pump();
    term_resize();
    save_settings();
    check(boxes_seen() == "Current font & window settings saved", "the save message");
    check(ini_value("x") == "40" && ini_value("y") == "50" && ini_value("rows") == "22" &&
              ini_value("cols") == "70" && ini_value("touched") == "197121" &&
              ini_value("name") == "Courier" && ini_value("height") == "20",
          "saved: " + ini_file());
    // Removed first, so finding no x afterwards shows the maximised save wrote none.
    put_ini("x", nullptr);
    ShowWindow(front.window, SW_MAXIMIZE);
    pump();
    save_settings();
    check(boxes_seen() == "Current font & colors saved.", "the maximised save message");
    check(ini_value("x") == "(none)", "maximised: no place written");
    ShowWindow(front.window, SW_RESTORE);
    pump();
    check(ini_file(windows_dir_file()) == "[morvax]|rows=21|cols=61|x=7|",
          "saving leaves the Windows directory's file alone: " + ini_file(windows_dir_file()));

    // Without APPDATA: the Windows directory's file, read and written.
    const std::string appdata = user_dir().substr(0, user_dir().size() - 7);
    SetEnvironmentVariableA("APPDATA", nullptr);
    reload();
    check(grid_size_text() == "21x61", "no APPDATA: the Windows directory's file is read");
    size_window(40, 50, 70, 22);
    pump();
    term_resize();
    save_settings();
    check(boxes_seen() == "Current font & window settings saved", "no APPDATA: saved");
    check(ini_value("rows", windows_dir_file()) == "22" &&
              ini_value("cols", windows_dir_file()) == "70",
          "no APPDATA: written in the Windows directory: " + ini_file(windows_dir_file()));
    SetEnvironmentVariableA("APPDATA", appdata.c_str());
    // The Windows directory's file is deleted so the later checks read only the user's file.
    DeleteFileA(windows_dir_file().c_str());
    // A file that cannot be written is not reported as saved: here a folder
    // stands in its place (a read-only file would not stop a test run as
    // root).
    DeleteFileA(user_file().c_str());
    // A folder named morvax.ini makes the file impossible to open for writing.
    CreateDirectoryA(user_file().c_str(), nullptr);
    save_settings();
    const std::string refused_boxes = boxes_seen();
    check(refused_boxes == "Can't write morvax.ini: settings not saved.",
          "an unwritable settings file: " + refused_boxes);
    RemoveDirectoryA(user_file().c_str());
    // The folder is made when it is missing.
    remove_settings_files();
    save_settings();
    check(boxes_seen() == "Current font & window settings saved" && ini_value("cols") == "70",
          "a missing folder is made: " + ini_file());
    answer = nullptr;
}

// A hostile settings file: the window stays on the desktop, the grid within
// its limits, and a font that leaves no room for 25 rows of 80 columns gives
// way to the default.
void hostile_settings() {
    remove_settings_files();
    // As after a first run, so no first-run handling mixes into these checks.
    put_ini("newuser", "0");
    RECT work;
    // The desktop's work area, which every window place must stay within.
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const auto on_desktop = [&](const char* what) {
        RECT place;
        GetWindowRect(front.window, &place);
        char got[96];
        std::snprintf(got, sizeof got, " at %ld,%ld..%ld,%ld", long(place.left), long(place.top),
                      long(place.right), long(place.bottom));
        check(place.left >= work.left && place.top >= work.top && place.right <= work.right &&
                  place.bottom <= work.bottom,
              std::string(what) + got);
    };
    // Far off each of the four corners.
    const char* places[][2] = {{"99999999", "99999999"},
                               {"-99999999", "-99999999"},
                               {"99999999", "-99999999"},
                               {"-99999999", "99999999"}};
    for (const auto& p : places) {
        put_ini("x", p[0]);
        put_ini("y", p[1]);
        reload();
        on_desktop(
            (std::string("x=") + p[0] + " y=" + p[1] + ": the window on the desktop").c_str());
    }
    // The extremes of a 32-bit int for x and y, with rows and cols far past any limit.
    put_ini("x", "2147483647");
    put_ini("y", "-2147483648");
    put_ini("rows", "2147483647");
    put_ini("cols", "2147483647");
    reload();
    RECT place;
    GetWindowRect(front.window, &place);
    check(place.left >= work.left && place.left < work.right && place.top == work.top,
          "rows and cols of 2147483647: the corner on the desktop");
    int rows, cols;
    surface_grid_size(&rows, &cols);
    // 25 to 300 rows and 80 to 200 columns are the bounds the check accepts.
    check(rows >= 25 && cols >= 80 && rows <= 300 && cols <= 200,
          "rows and cols of 2147483647: a grid within the limits, " + grid_size_text());

    put_ini("x", "0");
    put_ini("y", "0");
    put_ini("rows", nullptr);
    put_ini("cols", nullptr);
    // Too large, negative and the int maximum: each must give way to height 14 and the 25 by 80
    // grid.
    for (const char* height : {"1000", "-1000", "2147483647"}) {
        put_ini("height", height);
        reload();
        check(current_font_spec()->lfHeight == 14 && grid_size_text() == "25x80",
              std::string("height=") + height + ": the default font and 25 x 80, " +
                  std::to_string(current_font_spec()->lfHeight) + " " + grid_size_text());
        on_desktop((std::string("height=") + height + ": the window on the desktop").c_str());
    }
    put_ini("height", "20");
    reload();
    // The message carries the cell and work-area sizes so a failure shows why the height did not
    // fit.
    check(current_font_spec()->lfHeight == 20,
          "a height that fits is kept: " + std::to_string(current_font_spec()->lfHeight) +
              " cell " + std::to_string(front.cell_width) + "x" +
              std::to_string(front.cell_height) + " work " + std::to_string(work.right) + "x" +
              std::to_string(work.bottom));
    // The font the dialog checks start from.
    remove_settings_files();
    // The font dialog checks start from Courier 20 with the default place and grid.
    put_ini("newuser", "0");
    put_ini("name", "Courier");
    put_ini("height", "20");
    reload();
}

void colour_dialogs() {
    CHOOSECOLORW record;
    // The record's custom colour array is refilled white on each call, as the next check shows.
    fill_color_dialog(&record, COLOR_CHOICE_TOUCHED);
    bool white = true;
    for (int i = 0; i < 16; ++i) white = white && record.lpCustColors[i] == RGB(255, 255, 255);
    check(white, "the 16 custom colours start white");
    check(record.Flags == (CC_RGBINIT | CC_FULLOPEN) && record.hwndOwner == front.window &&
              record.rgbResult == front.touched_color,
          "the colour dialog starts from the touched colour, fully open");
    // Marks one slot, which the next fill must reset to white.
    record.lpCustColors[3] = RGB(9, 9, 9);
    fill_color_dialog(&record, COLOR_CHOICE_TEXT);
    check(record.lpCustColors[3] == RGB(255, 255, 255) && record.rgbResult == front.text_color,
          "custom colours are not kept between uses");

    const COLORREF window_before = front.window_color;
    // Reset before the dialog so only a tick that found it open can clear it.
    main_window_enabled_during_dialog = true;
    drain_text();
    // Returning true clears the handler once the dialog has been cancelled.
    answer = [](HWND dialog) {
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        return true;
    };
    // Blocks until the dialog closes; the timer answers it meanwhile.
    choose_color(COLOR_CHOICE_WINDOW);
    const std::string queued = drain_text();
    check(front.window_color == window_before && queued.empty(),
          "a cancelled colour dialog changes nothing: " + queued);
    check(!main_window_enabled_during_dialog, "the main window is disabled during the dialog");
    check(IsWindowEnabled(front.window), "and enabled afterwards");

    // The red, green and blue fields of the fully open dialog.
    answer = [](HWND dialog) {
        SetDlgItemInt(dialog, 706, 10, FALSE);
        SetDlgItemInt(dialog, 707, 20, FALSE);
        SetDlgItemInt(dialog, 708, 30, FALSE);
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        return true;
    };
    choose_color(COLOR_CHOICE_TEXT);
    char got[16];
    // Printed as hex for the message: RGB(10, 20, 30) prints 1e140a, blue first.
    std::snprintf(got, sizeof got, "%06lx", static_cast<unsigned long>(front.text_color));
    check(front.text_color == RGB(10, 20, 30), std::string("OK stores the colour: ") + got);
    check(drain_text() == "|redraw-display ", "and queues redraw-display");
}

void font_dialog() {
    RECT before, after;
    GetWindowRect(front.window, &before);
    // A full copy, compared byte for byte after the cancel.
    const LOGFONTW request = *current_font_spec();
    answer = [](HWND dialog) {
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        return true;
    };
    choose_font();
    check(std::memcmp(&request, current_font_spec(), sizeof request) == 0,
          "a cancelled font dialog keeps the request");
    // Even a cancelled font dialog queues the redraw.
    check(drain_text() == "|redraw-display ", "the font dialog queues redraw-display");
    const int old_height = front.cell_height;
    // The size field (its combo box) of the font dialog.
    answer = [](HWND dialog) {
        // "28" is typed into the size field, as a user would before pressing OK.
        SetDlgItemTextW(dialog, 0x472, L"28");
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        return true;
    };
    choose_font();
    // Lets the window handle the messages the new font brings before its size is read.
    pump();
    GetWindowRect(front.window, &after);
    check(front.cell_height > old_height,
          "a larger font, larger cells: " + std::to_string(old_height) + " -> " +
              std::to_string(front.cell_height));
    // The window keeps its pixel size, so a larger cell means fewer rows and columns.
    check(std::memcmp(&before, &after, sizeof before) == 0, "the window keeps its pixel size");
    check(drain_text() == "|redraw-display ", "and redraw-display re-reads the grid");
    term_resize();
    RECT client;
    GetClientRect(front.window, &client);
    // For example, a client area 560 pixels tall with 28-pixel cells gives 20 rows.
    check(screen_rows == client.bottom / front.cell_height, "the grid follows the new cells");
}

// The current buffer's text, lines joined by '\n'.
std::string buffer_text() {
    // Walks from the first line to the buffer's header, which closes the list; lines "a" and "b"
    // give "a\nb", with no trailing newline.
    std::string out;
    for (Line* lp = first_line(current_buffer); lp != current_buffer->header; lp = lp->next) {
        if (lp != first_line(current_buffer)) out += '\n';
        out.append(reinterpret_cast<const char*>(line_text(lp)), size_t(lp->used));
    }
    return out;
}

void set_clipboard(const char* text) {
    // EmptyClipboard, after opening with the front window, makes it the owner; after
    // SetClipboardData the system owns the block.
    OpenClipboard(front.window);
    EmptyClipboard();
    // One byte more for the terminator strcpy writes.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
    std::strcpy(static_cast<char*>(GlobalLock(block)), text);
    GlobalUnlock(block);
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
}

// The grid's last row, trailing blanks removed.
std::string echo_row_text() {
    std::string out;
    // A row of blanks makes find_last_not_of return npos, and npos + 1 is 0, so the result is the
    // empty string.
    for (int c = 0; c < grid.cols; ++c) out += char(grid.cells[grid.rows - 1][c].byte);
    return out.erase(out.find_last_not_of(' ') + 1);
}

void set_unicode_clipboard(const wchar_t* text) {
    OpenClipboard(front.window);
    EmptyClipboard();
    // The size is in bytes, terminator included.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (wcslen(text) + 1) * sizeof(wchar_t));
    wcscpy(static_cast<wchar_t*>(GlobalLock(block)), text);
    GlobalUnlock(block);
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
}

// "(none)" when the clipboard holds no Unicode text, "(not open)" when it cannot be opened.
std::wstring unicode_clipboard() {
    std::wstring out = L"(none)";
    if (!OpenClipboard(nullptr)) return L"(not open)";
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        out = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return out;
}

std::string clipboard_text(UINT format = CF_TEXT) {
    std::string out = "(none)";
    if (!OpenClipboard(nullptr)) return "(not open)";
    if (HANDLE data = GetClipboardData(format)) {
        // Each unit is cut to a char, which reads ASCII text correctly and nothing else.
        if (format == CF_UNICODETEXT) {
            const wchar_t* wide = static_cast<const wchar_t*>(GlobalLock(data));
            out.clear();
            for (const wchar_t* p = wide; *p; ++p) out += char(*p);
        } else {
            out = static_cast<const char*>(GlobalLock(data));
        }
        GlobalUnlock(data);
    }
    CloseClipboard();
    return out;
}

HANDLE refused_block = nullptr;
// Put in place of clipboard_set_data: it refuses every block, keeping the handle so the check can
// see it was freed.
HANDLE refuse(UINT, HANDLE block) {
    refused_block = block;
    return nullptr;
}

// Holds the clipboard from another thread until the event is set, or for 5 seconds at most.
DWORD WINAPI hold_clipboard(void* done) {
    OpenClipboard(nullptr);
    WaitForSingleObject(static_cast<HANDLE>(done), 5000);
    CloseClipboard();
    return 0;
}

void clipboard() {
    // The editor may be running already for other checks: a buffer of its own.
    static char program[] = "morvax";
    char* argv[] = {program, nullptr};
    // The editor is started only when no window exists yet.
    if (!current_window) editor_start(1, argv);
    display_buffer(find_buffer("clipboard test", true), current_window, WIN_HARD);
    select_window(current_window);
    drain_text();
    answer = ok_box;

    // CRLF and a lone CR both end a line, and the empty line between the CRLF pairs is kept,
    // making five lines.
    set_clipboard("first\r\nsecond\r\n\r\nlone\rkept");
    clipboard_paste();
    check(buffer_text() == "first\nsecond\n\nlone\nkept", "pasted: " + buffer_text());
    check(drain_text() == "| ", "a paste queues the empty command");

    Window* wp = current_window;
    wp->mark_line = first_line(current_buffer);
    wp->mark_offset = 0;
    // Dot at the start of the third line, so the region is the first two lines with their line
    // ends.
    wp->dot_line = first_line(current_buffer)->next->next;
    wp->dot_offset = 0;
    clipboard_copy(false);
    check(clipboard_text() == "first\r\nsecond\r\n", "copied: " + clipboard_text());
    check(clipboard_text(CF_UNICODETEXT) == "first\r\nsecond\r\n",
          "the old text is gone from the other formats");
    check(drain_text() == "| ", "a copy queues the empty command");

    // Cutting the same region leaves the empty line, "lone" and "kept".
    clipboard_copy(true);
    check(buffer_text() == "\nlone\nkept" && clipboard_text() == "first\r\nsecond\r\n",
          "cut: " + buffer_text());
    check(boxes_seen().empty(), "no box on the way");

    // The clipboard refusing the block: the alert, and the block freed.
    wp->mark_line = wp->dot_line = first_line(current_buffer)->next;
    wp->mark_offset = 0;
    wp->dot_offset = 4;
    clipboard_set_data = refuse;
    clipboard_copy(false);
    clipboard_set_data = SetClipboardData;
    check(boxes_seen() == "Error setting text to clipboard.", "a refused block is reported");
    // A freed global block reports a size of 0.
    check(refused_block && GlobalSize(refused_block) == 0, "and freed");

    // (The refused copy had emptied the clipboard already.)
    set_clipboard("text");
    // A manual-reset event that lets the holder thread go.
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE holder = CreateThread(nullptr, 0, hold_clipboard, done, 0, nullptr);
    // Gives the holder time to open the clipboard before the copy and paste try.
    Sleep(200);
    clipboard_copy(false);
    // Both the copy and the paste fail, one box each.
    clipboard_paste();
    SetEvent(done);
    WaitForSingleObject(holder, 5000);
    CloseHandle(holder);
    CloseHandle(done);
    const std::string held_boxes = boxes_seen();
    check(held_boxes == "Can't open clipboard. / Can't open clipboard.",
          "a clipboard held open elsewhere: " + held_boxes);

    OpenClipboard(front.window);
    EmptyClipboard();
    CloseClipboard();
    clipboard_paste();
    check(boxes_seen() == "No text on clipboard.", "an empty clipboard");

    wp->mark_line = nullptr;
    clipboard_copy(false);
    check(boxes_seen() == "Can't copy region; clipboard not updated.", "no mark");

    // Past 64 KB with the CRs added (the kill buffer holds 60,000 bytes).
    std::string big;
    // 20,000 lines of "ab\r\n" are 80,000 bytes; in the buffer, without CRs, they are 60,000.
    for (int i = 0; i < 20000; ++i) big += "ab\r\n";
    set_clipboard(big.c_str());
    wp->dot_line = first_line(current_buffer);
    wp->dot_offset = 0;
    clipboard_paste();
    // Mark at the start; dot, after the paste, at the end of the pasted text, so the copy takes it
    // all.
    wp->mark_line = first_line(current_buffer);
    wp->mark_offset = 0;
    clipboard_copy(false);
    check(clipboard_text() == big, "80,000 bytes there and back");

    // Unicode text: the code page 437 bytes that show its characters, '?'
    // for one without, and the same characters back out.
    set_unicode_clipboard(L"caf\u00E9 \u2554\u20AC\r\n");
    wp->dot_line = first_line(current_buffer);
    wp->dot_offset = 0;
    clipboard_paste();
    check(buffer_text().rfind("caf\x82 \xC9?\n", 0) == 0, "pasted Unicode: " + buffer_text());
    // As much of the message as the echo line holds.
    const std::string count = "1 character had no form here and became ?";
    // The row is read without its trailing blanks, so the cut text is too.
    std::string shown = count.substr(0, size_t(grid.cols - 2));
    shown.erase(shown.find_last_not_of(' ') + 1);
    check(echo_row_text() == shown, "the count: " + echo_row_text());
    wp->mark_line = first_line(current_buffer);
    wp->mark_offset = 0;
    wp->dot_line = first_line(current_buffer);
    // Six bytes: c, a, f, \x82, the space and \xC9, which must come back as the same Unicode
    // characters.
    wp->dot_offset = 6;
    clipboard_copy(false);
    const std::wstring copied = unicode_clipboard();
    check(copied == L"caf\u00E9 \u2554",
          "copied as Unicode: " + std::to_string(copied.size()) + " units");
    answer = nullptr;
    drain_text();
}

// The system menu's and the Edit menu's identifiers reach the dialogs, the
// save and the clipboard.
void menu_routes() {
    // A menu identifier, the colour it must change and the red value typed for it.
    struct ColourRoute {
        int id;
        COLORREF* colour;
        int red;
    };
    const ColourRoute routes[] = {{200, &front.text_color, 40},
                                  {210, &front.window_color, 50},
                                  {220, &front.touched_color, 60}};
    // The Colors pop-up is a menu of its own: a choice there comes as a menu
    // command, as Wine sends it; a system command is taken all the same.
    for (const UINT message : {UINT(WM_COMMAND), UINT(WM_SYSCOMMAND)}) {
        for (const ColourRoute& r : routes) {
            // Static, since the handler lambda captures nothing; the menu-command pass adds 100 so
            // its results differ from the system-command pass.
            static int red;
            red = r.red + (message == WM_COMMAND ? 100 : 0);
            answer = [](HWND dialog) {
                SetDlgItemInt(dialog, 706, UINT(red), FALSE);
                PostMessageW(dialog, WM_COMMAND, IDOK, 0);
                return true;
            };
            // SendMessageW runs the handler at once, and the modal dialog inside it returns before
            // the check.
            SendMessageW(front.window, message, WPARAM(r.id), 0);
            check(GetRValue(*r.colour) == red,
                  std::string(message == WM_COMMAND ? "menu command " : "system command ") +
                      std::to_string(r.id) + " opens the dialog for its colour");
        }
    }
    // Static for the same reason as red: the capture-free handler writes the dialog's title here.
    static std::string title;
    title.clear();
    answer = [](HWND dialog) {
        wchar_t text[64];
        GetWindowTextW(dialog, text, 64);
        for (const wchar_t* p = text; *p; ++p) title += char(*p);
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        return true;
    };
    SendMessageW(front.window, WM_SYSCOMMAND, 100, 0);
    check(title == "Font", "system menu 100 opens the font dialog: " + title);
    answer = ok_box;
    SendMessageW(front.window, WM_SYSCOMMAND, 120, 0);
    check(boxes_seen() == "Current font & window settings saved",
          "system menu 120 saves the settings");

    display_buffer(find_buffer("menu routes", true), current_window, WIN_HARD);
    select_window(current_window);
    set_clipboard("routed\r\ntext");
    // Identifiers 380, 360 and 370 are paste, copy and cut, as the checks that follow each one
    // show.
    SendMessageW(front.window, WM_COMMAND, 380, 0);
    check(buffer_text() == "routed\ntext", "Edit 380 pastes: " + buffer_text());
    Window* wp = current_window;
    // Dot is left at the end of the paste, so the region covers all the pasted text.
    wp->mark_line = first_line(current_buffer);
    wp->mark_offset = 0;
    SendMessageW(front.window, WM_COMMAND, 360, 0);
    check(clipboard_text() == "routed\r\ntext" && buffer_text() == "routed\ntext",
          "Edit 360 copies");
    // Replaced so the cut must put the region back on the clipboard.
    set_clipboard("other");
    wp->mark_line = first_line(current_buffer);
    wp->mark_offset = 0;
    SendMessageW(front.window, WM_COMMAND, 370, 0);
    check(clipboard_text() == "routed\r\ntext" && buffer_text().empty(), "Edit 370 cuts");
    check(boxes_seen().empty(), "no box on the way");
    answer = nullptr;
    drain_text();
}

}  // namespace

// The settings, dialog and clipboard checks; returns how many failed.
int settings_front_tests() {
    // Counts are taken first so only this suite's checks and failures are reported and returned.
    const CheckCounts before = check_counts;
    // A thread timer with no window, ticking every 60 ms, answers the dialogs and boxes the suite
    // opens; it must be killed afterwards.
    const UINT_PTR timer = SetTimer(nullptr, 0, 60, answer_tick);
    settings_file();
    hostile_settings();
    colour_dialogs();
    font_dialog();
    clipboard();
    menu_routes();
    KillTimer(nullptr, timer);
    std::printf("settings and clipboard: %d checks, %d failed\n",
                check_counts.checks - before.checks, check_counts.failures - before.failures);
    return check_counts.failures - before.failures;
}
