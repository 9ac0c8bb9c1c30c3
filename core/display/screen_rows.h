// The virtual and physical screens of the redisplay and the drawing
// routines that fill the virtual one. Private to core/display.
#pragma once

#include <cstdint>

struct Line;
struct Window;

// Room for the largest build (the window build: 299 window rows of 200
// columns); each build uses no more than its display_build limits.
constexpr int SCREEN_MAX_ROWS = 299;  // window rows, echo line excluded
constexpr int SCREEN_MAX_COLS = 200;

constexpr uint8_t ROW_CHANGED = 0x01;     // must be output
constexpr uint8_t ROW_HASH_STALE = 0x02;  // hash and cost need recomputing
constexpr uint8_t ROW_SHIFTED = 0x04;     // holds the cursor line shifted left

struct ScreenRow {
    int16_t hash;   // of the text without trailing blanks
    int16_t cost;   // characters it takes to write the row
    uint8_t flags;  // ROW_*
    uint8_t color;  // COLOR_*
    unsigned char text[SCREEN_MAX_COLS];
};

extern ScreenRow virtual_screen[SCREEN_MAX_ROWS];
extern ScreenRow physical_screen[SCREEN_MAX_ROWS];
extern ScreenRow blank_row;
// Columns the cursor row is shifted left by; 0 when no row is shifted.
extern int32_t row_shift;

// Rows above the echo line and columns in use, bounded by the arrays.
int window_area_rows();
int row_width();

// Clears both screens to blanks of colour 0 and sets up blank_row.
void reset_screens();

void draw_move(int row, int32_t col);
void draw_char(int c);
void draw_char_shifted(int c);
void draw_clear_eol();
int draw_string(const char* text);
int draw_repeat(int c, int n);

// The colour a text row showing lp (null: none) is drawn in.
uint8_t text_row_color(const Line* lp);
// Draws the text of lp (null: none) into row as an ordinary text row.
void draw_line_row(int row, const Line* lp);
// Draws lp into row shifted left by row_shift, the cursor row of a long line.
void draw_shifted_row(int row, const Line* lp);

void draw_mode_line(const Window* wp);

void put_row(int row, const ScreenRow* v, const ScreenRow* p);
// The window build's put_row: the row from one column before its first
// difference to its end in one write; a row of another colour whole.
void put_row_tail(int row, const ScreenRow* v, const ScreenRow* p);
void copy_row(ScreenRow* v, ScreenRow* p);

// Sends the changed rows, moving unchanged ones with line insert and
// delete where that is cheaper than rewriting them.
void update_with_row_moves();
