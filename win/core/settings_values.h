// The values of the settings file morvax.ini (section [morvax]) as plain
// data: what start-up reads, with its defaults, and what saving writes. The
// file itself is the window's business (win/app/settings.cpp); here it is
// reached through a reader and a writer, so the rules can be tested without
// it.
#pragma once

#include <cstdint>

constexpr int SETTINGS_FACE_SIZE = 32;  // face name with its end

struct Settings {
    char face[SETTINGS_FACE_SIZE];  // "name"
    int weight;                     // "weight"
    int height;                     // "height": a logical-font height, may be negative
    int pitch;                      // "pitch": pitch-and-family byte
    int slant;                      // "slant": italic flag
    uint32_t text_color;            // "text", "window", "touched": RGB values
    uint32_t window_color;
    uint32_t touched_color;
    int x, y;        // "x", "y": the window's top-left corner, screen pixels
    int cols, rows;  // "cols", "rows": its size in character cells
    bool new_user;   // "newuser": 1 until the first run has shown the about box
};

// Puts the value of key into out (at most size - 1 characters and an end);
// empty when the key or the file is missing.
using SettingsReader = void (*)(const char* key, char* out, int size);
// False when the value could not be written.
using SettingsWriter = bool (*)(const char* key, const char* value);

// The font keys and "newuser": face "terminal", weight 432, the given
// height, fixed pitch, upright, a new user.
void settings_read_font(SettingsReader read, int default_height, Settings* s);
// The window keys: columns and rows (the defaults given also replace a value
// of 0 or less, which would leave no text area; larger values than the
// screen holds give its limit), x and y (0), and the three colours, which
// keep the values already in s when missing, empty or not an RGB value.
void settings_read_window(SettingsReader read, int default_cols, int default_rows, Settings* s);

// A rectangle of the screen, in pixels: right and bottom are outside it.
struct SettingsArea {
    int left, top, right, bottom;
};

// Moves a window of that size at (x, y) into the area: wholly inside when it
// fits, else with its top-left corner at the area's (its caption is what
// moves it). A place the file gives is never trusted to be on a screen.
void settings_place_in(const SettingsArea& area, int width, int height, int* x, int* y);

// Rows of 25 and columns of 80 are what the editor is made for: a font whose
// height alone (a logical-font height, either sign) would not leave room for
// 25 rows in room_height pixels is not tried.
bool settings_height_may_fit(int height, int room_height);
// Cells of that size leave room for 25 rows of 80 columns.
bool settings_cells_fit(int cell_width, int cell_height, int room_width, int room_height);

// A decimal number as the file holds it; false (out untouched) when the
// text does not start with one.
bool settings_parse_int(const char* text, int* out);
// A colour as "%lu" writes it; false unless it is a number up to 0xFFFFFF.
bool settings_parse_color(const char* text, uint32_t* out);

// Writes the font and the colours and, with the place, the window's corner
// and size; returns the message that tells the user what was saved, or the
// one that says nothing was when a write failed.
const char* settings_write(SettingsWriter write, const Settings& s, bool with_place);
