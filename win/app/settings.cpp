// The settings file, the screen font and the window's place. The file is
// %APPDATA%\morvax\morvax.ini, where an ordinary user may write; the one in
// the Windows directory, where earlier versions kept it and which only an
// administrator may change on today's Windows, is still read for the keys
// the first lacks. Without APPDATA the Windows directory's file is the only
// one. It is written only by save_settings and first_run.
#include "win/app/settings.h"

#include <cstdio>
#include <string>

#include "core/display/terminal.h"
#include "win/app/front.h"
#include "win/core/settings_values.h"
#include "win/view/grid_terminal.h"

namespace {

constexpr wchar_t FOLDER[] = L"morvax";
constexpr wchar_t SETTINGS_FILE[] = L"morvax.ini";
constexpr wchar_t SECTION[] = L"morvax";

LOGFONTW font_spec;  // the current font request, read back from the created font
bool new_user;       // from "newuser"

// The user's folder for the file; empty without APPDATA.
std::wstring user_folder() {
    wchar_t dir[MAX_PATH];
    const DWORD n = GetEnvironmentVariableW(L"APPDATA", dir, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return {};
    return std::wstring(dir) + L"\\" + FOLDER;
}

std::wstring windows_file() {
    wchar_t dir[MAX_PATH];
    const UINT n = GetWindowsDirectoryW(dir, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return SETTINGS_FILE;  // the profile layer's own place
    return std::wstring(dir) + L"\\" + SETTINGS_FILE;
}

// The user's file; empty without APPDATA.
std::wstring user_file() {
    const std::wstring folder = user_folder();
    return folder.empty() ? folder : folder + L"\\" + SETTINGS_FILE;
}

// The file that is written: the user's when there is one, its folder made
// when it is missing.
std::wstring written_file() {
    const std::wstring folder = user_folder();
    if (folder.empty()) return windows_file();
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder + L"\\" + SETTINGS_FILE;
}

std::wstring wide(const char* text) {
    wchar_t out[128];
    if (MultiByteToWideChar(CP_ACP, 0, text, -1, out, 128) == 0) return {};
    return out;
}

void read_key(const char* key, char* out, int size) {
    const std::wstring name = wide(key);
    wchar_t value[128] = L"";
    const std::wstring user = user_file();
    if (!user.empty())
        GetPrivateProfileStringW(SECTION, name.c_str(), L"", value, 128, user.c_str());
    if (!value[0])
        GetPrivateProfileStringW(SECTION, name.c_str(), L"", value, 128, windows_file().c_str());
    char narrow[512];
    if (WideCharToMultiByte(CP_ACP, 0, value, -1, narrow, sizeof narrow, nullptr, nullptr) == 0)
        narrow[0] = '\0';
    std::snprintf(out, size_t(size), "%s", narrow);
}

bool write_key(const char* key, const char* value) {
    return WritePrivateProfileStringW(SECTION, wide(key).c_str(), wide(value).c_str(),
                                      written_file().c_str()) != FALSE;
}

bool refuse_key(const char*, const char*) {
    return false;
}

// Some profile layers keep the values and report success even when the file
// cannot be written, so the file is tried first.
bool settings_file_writable() {
    HANDLE file =
        CreateFileW(written_file().c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

SettingsArea area_of(const RECT& r) {
    return {int(r.left), int(r.top), int(r.right), int(r.bottom)};
}

// The visible desktop nearest the rectangle: its monitor's work area.
SettingsArea desktop_near(const RECT& place) {
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    HMONITOR monitor = MonitorFromRect(&place, MONITOR_DEFAULTTONEAREST);
    if (monitor && GetMonitorInfoW(monitor, &info)) return area_of(info.rcWork);
    RECT work;
    if (SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) return area_of(work);
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// What the frame, caption and menu bar take of a window's size.
void window_chrome(int* width, int* height) {
    RECT r = {0, 0, 0, 0};
    AdjustWindowRectEx(&r, DWORD(GetWindowLongW(front.window, GWL_STYLE)),
                       GetMenu(front.window) != nullptr,
                       DWORD(GetWindowLongW(front.window, GWL_EXSTYLE)));
    *width = r.right - r.left;
    *height = r.bottom - r.top;
}

// The pixels a client area may have on the window's screen.
void grid_room(int* width, int* height) {
    RECT place;
    GetWindowRect(front.window, &place);
    const SettingsArea desk = desktop_near(place);
    int chrome_w, chrome_h;
    window_chrome(&chrome_w, &chrome_h);
    *width = desk.right - desk.left - chrome_w;
    *height = desk.bottom - desk.top - chrome_h;
}

// The window wholly on the screen nearest it when it fits, else its caption.
void place_on_desktop() {
    RECT place;
    GetWindowRect(front.window, &place);
    int x = place.left, y = place.top;
    settings_place_in(desktop_near(place), place.right - place.left, place.bottom - place.top, &x,
                      &y);
    if (x != place.left || y != place.top)
        SetWindowPos(front.window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

}  // namespace

void load_font_settings(int default_height) {
    Settings s = {};
    settings_read_font(read_key, default_height, &s);
    new_user = s.new_user;
    font_spec = {};
    font_spec.lfHeight = s.height;
    font_spec.lfWeight = s.weight;
    font_spec.lfItalic = BYTE(s.slant);
    font_spec.lfPitchAndFamily = BYTE(s.pitch);
    // Any character set: the glyphs are drawn by their Unicode values.
    font_spec.lfCharSet = DEFAULT_CHARSET;
    if (MultiByteToWideChar(CP_ACP, 0, s.face, -1, font_spec.lfFaceName, LF_FACESIZE) == 0)
        font_spec.lfFaceName[0] = L'\0';
    // A height that leaves no room for 25 rows of 80 columns on the screen
    // gets the default: the file may hold anything.
    int room_w, room_h;
    grid_room(&room_w, &room_h);
    if (!settings_height_may_fit(font_spec.lfHeight, room_h)) font_spec.lfHeight = default_height;
    create_screen_font();
    if (!settings_cells_fit(front.cell_width, front.cell_height, room_w, room_h) &&
        font_spec.lfHeight != default_height) {
        font_spec.lfHeight = default_height;
        create_screen_font();
    }
    if (front.font) GetObjectW(front.font, sizeof font_spec, &font_spec);
}

void create_screen_font() {
    if (front.font) {
        SelectObject(front.dc, front.old_font);
        DeleteObject(front.font);
        front.font = nullptr;
    }
    front.font = CreateFontIndirectW(&font_spec);
    if (front.font) front.old_font = HFONT(SelectObject(front.dc, front.font));
    TEXTMETRICW metrics = {};
    GetTextMetricsW(front.dc, &metrics);
    front.cell_height = metrics.tmHeight + metrics.tmExternalLeading;
    // A fixed-pitch font's advance is its average width; its maximum counts
    // the odd wide glyph (a substitute such as DejaVu Sans Mono reports 15
    // for an advance of 7) and would spread every character apart. The
    // pitch bit is set for a variable-pitch font.
    const bool fixed_pitch = (metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0;
    front.cell_width =
        (fixed_pitch ? metrics.tmAveCharWidth : metrics.tmMaxCharWidth) + metrics.tmOverhang;
    // A device that reports no metrics still gets a usable grid.
    if (front.cell_height <= 0) front.cell_height = 14;
    if (front.cell_width <= 0) front.cell_width = 8;
}

void load_window_settings(int default_cols, int default_rows) {
    Settings s = {};
    s.text_color = GetSysColor(COLOR_WINDOWTEXT);
    s.window_color = GetSysColor(COLOR_WINDOW);
    s.touched_color = GetSysColor(COLOR_ACTIVECAPTION);
    settings_read_window(read_key, default_cols, default_rows, &s);
    // The corner on the whole desktop first, so that no place plus a size
    // overflows; then the window on the screen nearest it.
    const SettingsArea all = {
        GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
        GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
        GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    settings_place_in(all, 1, 1, &s.x, &s.y);
    size_window(s.x, s.y, s.cols, s.rows);
    place_on_desktop();
    front.text_color = s.text_color;
    front.window_color = s.window_color;
    front.touched_color = s.touched_color;
}

void size_window(int x, int y, int cols, int rows) {
    // The frame, caption and menu bar as the window has them now.
    RECT wanted = {0, 0, cols * front.cell_width, rows * front.cell_height};
    AdjustWindowRectEx(&wanted, DWORD(GetWindowLongW(front.window, GWL_STYLE)),
                       GetMenu(front.window) != nullptr,
                       DWORD(GetWindowLongW(front.window, GWL_EXSTYLE)));
    MoveWindow(front.window, x, y, wanted.right - wanted.left, wanted.bottom - wanted.top, TRUE);
}

void save_settings() {
    Settings s = {};
    if (WideCharToMultiByte(CP_ACP, 0, font_spec.lfFaceName, -1, s.face, sizeof s.face, nullptr,
                            nullptr) == 0)
        s.face[0] = '\0';
    s.weight = font_spec.lfWeight;
    s.height = font_spec.lfHeight;
    s.pitch = font_spec.lfPitchAndFamily;
    s.slant = font_spec.lfItalic;
    s.text_color = front.text_color;
    s.window_color = front.window_color;
    s.touched_color = front.touched_color;
    const bool with_place = !IsIconic(front.window) && !IsZoomed(front.window);
    if (with_place) {
        RECT place;
        GetWindowRect(front.window, &place);
        s.x = place.left;
        s.y = place.top;
        s.rows = screen_rows;
        s.cols = screen_cols;
    }
    const SettingsWriter writer = settings_file_writable() ? write_key : refuse_key;
    term_alert(settings_write(writer, s, with_place), false);
}

bool first_run() {
    if (!new_user) return false;
    new_user = false;
    write_key("newuser", "0");
    return true;
}

LOGFONTW* current_font_spec() {
    return &font_spec;
}
