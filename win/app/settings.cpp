// The settings file, the screen font and the window's place. The file is
// given to the private-profile functions without a directory, so it lives
// in the Windows directory; it is written only by save_settings and
// first_run.
#include "win/app/settings.h"

#include <cstdio>

#include "core/display/terminal.h"
#include "win/app/front.h"
#include "win/core/settings_values.h"
#include "win/view/grid_terminal.h"

namespace {

constexpr char SETTINGS_FILE[] = "morvax.ini";
constexpr char SECTION[] = "morvax";

LOGFONTW font_spec;  // the current font request, read back from the created font
bool new_user;       // from "newuser"

void read_key(const char* key, char* out, int size) {
    GetPrivateProfileStringA(SECTION, key, "", out, DWORD(size), SETTINGS_FILE);
}

bool write_key(const char* key, const char* value) {
    return WritePrivateProfileStringA(SECTION, key, value, SETTINGS_FILE) != FALSE;
}

bool refuse_key(const char*, const char*) {
    return false;
}

// Some profile layers keep the values and report success even when the file
// cannot be written, so the file is tried first.
bool settings_file_writable() {
    char path[MAX_PATH + 16];
    const UINT n = GetWindowsDirectoryA(path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return false;
    std::snprintf(path + n, sizeof path - n, "\\%s", SETTINGS_FILE);
    HANDLE file = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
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
    create_screen_font();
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
    size_window(s.x, s.y, s.cols, s.rows);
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
