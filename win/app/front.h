// The state of morvax's window, one instance: the window and its device
// context, the font's cell size, the colours, the caret, the tick. Only the
// files of win/app include the platform's header.
#pragma once

#include <windows.h>
// After windows.h: the file dialogs and the drop handle.
#include <commdlg.h>
#include <shellapi.h>

struct FrontEnd {
    HINSTANCE instance;
    HWND window;     // 0 until created
    HDC dc;          // kept from creation to exit
    UINT_PTR timer;  // the 130 ms tick; 0 if none
    bool ready;      // start-up has made the window, font and grid
    int cell_width;
    int cell_height;
    HFONT font;
    HFONT old_font;
    COLORREF text_color;
    COLORREF touched_color;
    COLORREF window_color;
    bool caret_focus;  // the window has the focus, so a caret exists
    bool caret_shown;
    int tick_count;  // ticks since the last slow tick, 0..11
    int idle_ticks;  // towards the idle-time work; never below 0
    bool alarm_check_busy;
    char title[512];  // the title last given to the window
    char clock[32];
    long text_calls;  // text-drawing calls, for the benchmark
    long cells_drawn;
    long beeps;  // for tests: a refused key shows nothing else
};

extern FrontEnd front;

constexpr UINT TICK_MS = 130;
constexpr wchar_t WINDOW_CLASS[] = L"VeVaz Class";

LRESULT CALLBACK MAINWNDPROC(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// Creates the window class (every time: a Win32 process never shares it),
// the window and the device context, loads the settings (font, colours,
// place and size) and shows the window; false after an alert.
bool create_main_window(HINSTANCE instance, int show);
void destroy_main_window();

void caret_create();
void caret_destroy();
void caret_show();
void paint_window(const RECT& damaged);
// Sizes the window so that its client area holds rows x cols cells.
void size_window_to_cells(int rows, int cols);

void tick();
void update_clock();
void update_title();

// Writes the grid to the file MORVAX_GRID_FILE names, when it changed.
void write_grid_file();

// A question box captioned "morvax Question"; the button chosen.
int question_box(const char* text, UINT buttons);

// Menus (menu_bar.cpp): the system menu's additions, the menu bar, and what
// their items do.
void add_system_menu_items();
void build_menu_bar();
bool menu_bar_is_shown();
void destroy_menu_bar();
void menu_bar_command(int id);
// False for an identifier that is not one of ours.
bool system_menu_command(int id);
// The open dialog (save dialog with save), then the command by name with the
// chosen name as its reply.
void file_dialog_command(const char* command, bool save);

void show_about_box();
HWND about_box();  // null while it is closed

void drop_message(HDROP drop);
LRESULT query_end_session();
