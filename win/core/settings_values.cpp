/*
 * Turns the settings file's text values into a Settings record and back, through a reader and a
 * writer that the caller passes in. Values that do not parse leave a default or the current colour
 * in place. The window size is held between 1 and the WINDOW_MAX limits. The placement and fit
 * checks work in 64 bits, so values near the int limits cannot overflow.
 */
#include "win/core/settings_values.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "win/core/window_commands.h"

namespace {

constexpr int VALUE_SIZE = 100;  // at most 99 characters of a value
constexpr int LEAST_ROWS = 25;   // the grid a font must leave room for
constexpr int LEAST_COLS = 80;

// The fallback stays when the value is missing (empty text) or does not start with a number.
int read_int(SettingsReader read, const char* key, int fallback) {
    char text[VALUE_SIZE];
    read(key, text, VALUE_SIZE);
    int value = fallback;
    settings_parse_int(text, &value);
    return value;
}

void read_color(SettingsReader read, const char* key, uint32_t* color) {
    char text[VALUE_SIZE];
    read(key, text, VALUE_SIZE);
    settings_parse_color(text, color);
}

bool write_int(SettingsWriter write, const char* key, long value) {
    char text[24];
    std::snprintf(text, sizeof text, "%ld", value);
    return write(key, text);
}

bool write_color(SettingsWriter write, const char* key, uint32_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(value));
    return write(key, text);
}

}  // namespace

bool settings_parse_int(const char* text, int* out) {
    char* end = nullptr;
    errno = 0;
    // The long result is checked against the 32-bit int range, so where long has 64 bits
    // "3000000000" is refused, not wrapped. Text after the digits is ignored: "12abc" gives 12.
    const long value = std::strtol(text, &end, 10);
    if (end == text || errno == ERANGE || value < -2147483647L - 1 || value > 2147483647L)
        return false;
    *out = int(value);
    return true;
}

bool settings_parse_color(const char* text, uint32_t* out) {
    const char* p = text;
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    // strtoul would take "-1" as the largest value.
    if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(p, &end, 10);
    // Text after the digits is ignored. 16777216 (0x1000000) is refused, because an RGB value fits
    // in 24 bits.
    if (errno == ERANGE || value > 0xFFFFFFull) return false;
    *out = uint32_t(value);
    return true;
}

void settings_read_font(SettingsReader read, int default_height, Settings* s) {
    char face[VALUE_SIZE];
    read("name", face, VALUE_SIZE);
    if (!face[0]) std::strcpy(face, "terminal");
    // A longer name is cut to what the font record holds.
    const size_t n = std::min(std::strlen(face), sizeof s->face - 1);
    std::memcpy(s->face, face, n);
    s->face[n] = '\0';
    s->weight = read_int(read, "weight", 432);
    s->height = read_int(read, "height", default_height);
    s->pitch = read_int(read, "pitch", 1);
    s->slant = read_int(read, "slant", 0);
    s->new_user = read_int(read, "newuser", 1) != 0;
}

void settings_read_window(SettingsReader read, int default_cols, int default_rows, Settings* s) {
    s->cols = read_int(read, "cols", default_cols);
    s->rows = read_int(read, "rows", default_rows);
    // The defaults are applied before the limits. For example, cols 0 with a default of 80 gives
    // 80, and cols 500 gives WINDOW_MAX_COLS, 200.
    if (s->cols <= 0) s->cols = default_cols;
    if (s->rows <= 0) s->rows = default_rows;
    s->cols = std::min(s->cols, WINDOW_MAX_COLS);
    s->rows = std::min(s->rows, WINDOW_MAX_ROWS);
    s->x = read_int(read, "x", 0);
    s->y = read_int(read, "y", 0);
    read_color(read, "text", &s->text_color);
    read_color(read, "touched", &s->touched_color);
    read_color(read, "window", &s->window_color);
}

void settings_place_in(const SettingsArea& area, int width, int height, int* x, int* y) {
    // In 64 bits: a place near the end of the int range plus a size overflows.
    const auto place = [](long long at, long long from, long long to, long long size) {
        // When the window is larger than the area, to - size falls below from, and max makes from
        // the upper bound. Example: left 0, right 1024, width 800, x 500 gives clamp(500, 0, 224)
        // = 224.
        return int(std::clamp(at, from, std::max(from, to - size)));
    };
    *x = place(*x, area.left, area.right, width);
    *y = place(*y, area.top, area.bottom, height);
}

bool settings_height_may_fit(int height, int room_height) {
    // A height of either sign counts by its size. It is negated in 64 bits because negating
    // INT_MIN overflows an int. Example: height -16 with room 400 gives 16 * 25 = 400, which fits.
    const long long size = height < 0 ? -(long long)height : height;
    return size * LEAST_ROWS <= room_height;
}

bool settings_cells_fit(int cell_width, int cell_height, int room_width, int room_height) {
    // Example: cells of 8 by 16 pixels need 640 by 400.
    return (long long)cell_width * LEAST_COLS <= room_width &&
           (long long)cell_height * LEAST_ROWS <= room_height;
}

const char* settings_write(SettingsWriter write, const Settings& s, bool with_place) {
    // A failed write is never reported as saved.
    const char* const failed = "Can't write morvax.ini: settings not saved.";
    // The writes run in order, and the first failure skips the keys after it.
    if (!write("name", s.face) || !write_int(write, "weight", s.weight) ||
        !write_int(write, "height", s.height) || !write_int(write, "pitch", s.pitch) ||
        !write_int(write, "slant", s.slant) || !write_color(write, "text", s.text_color) ||
        !write_color(write, "window", s.window_color) ||
        !write_color(write, "touched", s.touched_color))
        return failed;
    // Without the place, x, y, rows and cols are not written at all.
    if (!with_place) return "Current font & colors saved.";
    if (!write_int(write, "x", s.x) || !write_int(write, "y", s.y) ||
        !write_int(write, "rows", s.rows) || !write_int(write, "cols", s.cols))
        return failed;
    return "Current font & window settings saved";
}
