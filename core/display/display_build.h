// What the terminal build and the window build of the display differ in, as
// data. A program links exactly one definition: display_build_dos.cpp here
// for morvax-dos, win/core/display_build.cpp for morvax.
#pragma once

#include <cstdint>

struct DisplayBuild {
    int16_t max_window_rows;      // rows of the virtual screen, echo line excluded
    int16_t max_cols;             // columns of a screen row
    bool touched_colour;          // rows of touched lines are drawn in COLOR_TOUCHED
    bool mode_line_program_name;  // the current window's mode line names the program
    bool row_moves;               // rows are scrolled into place with line insert and delete;
        // otherwise each changed row is rewritten from its first difference
    void (*clear_view)();             // wipes the whole view before a resize; null: nothing to wipe
    void (*alert)(const char* text);  // a message box for a few conditions; null: the echo line
    void (*busy_cursor)(bool on);     // the hourglass around long operations; null: none
};

extern const DisplayBuild display_build;

// Shows text in the build's alert, or on the echo line where it has none.
void display_alert(const char* text);

// The hourglass for as long as it lives (reading or writing a file).
struct BusyCursor {
    BusyCursor() {
        if (display_build.busy_cursor) display_build.busy_cursor(true);
    }
    ~BusyCursor() {
        if (display_build.busy_cursor) display_build.busy_cursor(false);
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};
