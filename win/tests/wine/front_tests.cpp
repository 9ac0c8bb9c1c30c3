// The window front end in a process of its own under Wine (or Windows): the
// real window and window procedure, real input and real messages. Keys are
// sent through the system's input queue (SendInput), so the key-down,
// character and system messages arrive as the platform makes them; every key
// must give exactly one code. Paints are compared cell by cell with the
// grid, resizes and mouse messages are checked in kbdinput.
// Exit status: the number of failed checks.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/command/echo.h"
#include "core/display/terminal.h"
#include "win/app/front.h"
#include "win/tests/queued_keys.h"
#include "win/tests/wine/front_check.h"
#include "win/input/key_translate.h"
#include "win/input/mouse_input.h"
#include "win/view/cell_grid.h"
#include "win/view/glyphs.h"
#include "win/view/surface.h"

namespace {

// Without the extended flag, the scan codes of these keys are those of the numeric keypad keys
// (for VK_DIVIDE, the main keyboard's slash), so the system would report a different key.
bool extended(WORD vk) {
    switch (vk) {
        case VK_HOME:
        case VK_END:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
        case VK_INSERT:
        case VK_DELETE:
        case VK_DIVIDE: return true;
        default: return false;
    }
}

// Fills both the virtual key and its scan code, so the event carries what a physical keyboard
// would give and the system derives the same WM_KEYDOWN, WM_CHAR and WM_SYSKEYDOWN messages.
void key_event(WORD vk, bool up) {
    INPUT in = {};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = WORD(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    in.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (extended(vk) ? KEYEVENTF_EXTENDEDKEY : 0);
    SendInput(1, &in, sizeof in);
}

// Presses the key with the modifiers held, as a user would.
std::string press(std::vector<WORD> modifiers, WORD vk) {
    // The queue is emptied first so the result holds only what this one press produced, and the
    // translator starts with no state left over from the previous press.
    take_queued_keys();
    key_translate_reset();
    for (WORD m : modifiers) key_event(m, false);
    key_event(vk, false);
    key_event(vk, true);
    // Modifiers are released in the reverse of the order they were pressed, as fingers would let
    // go.
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) key_event(*it, true);
    // Waits until the window has been quiet for the default time, so the key-down, character and
    // key-up messages are all handled before the queue is read.
    pump();
    return take_queued_keys();
}

// One row of the key table. expected is the text take_queued_keys gives back: plain codes in
// decimal, named commands in brackets, and the empty string when the key gives no code at all.
struct KeyCase {
    const char* what;
    std::vector<WORD> modifiers;
    WORD vk;
    const char* expected;
};

void key_table() {
    // Short names keep the table readable; VK_MENU is the Alt key.
    const WORD S = VK_SHIFT, C = VK_CONTROL, A = VK_MENU;
    // Alt adds 512 to the character code: Alt+x is 120 + 512 = 632, and Alt+Shift+x is 'X' 88 +
    // 512 = 600. The function keys run in blocks of ten: F1 to F10 are 272 to 281, Shift+F1 starts
    // the next block at 282, and Ctrl+F10 ends the third block at 301. F11 and F12 have their own
    // codes from 302 on.
    const KeyCase cases[] = {
        {"a", {}, 'A', "97"},
        {"Shift+a", {S}, 'A', "65"},
        {"1", {}, '1', "49"},
        {"Shift+1", {S}, '1', "33"},
        {"space", {}, VK_SPACE, "32"},
        {"Ctrl+Space", {C}, VK_SPACE, "[set-mark-command]"},
        {"Ctrl+A", {C}, 'A', "1"},
        {"Ctrl+G", {C}, 'G', "7"},
        {"Ctrl+H", {C}, 'H', "8"},
        {"Ctrl+P", {C}, 'P', "16"},
        {"Ctrl+Q", {C}, 'Q', "17"},
        {"Ctrl+R", {C}, 'R', "18"},
        {"Ctrl+T", {C}, 'T', "20"},
        {"Ctrl+X", {C}, 'X', "24"},
        {"Ctrl+Z", {C}, 'Z', "26"},
        {"Ctrl+[", {C}, VK_OEM_4, "27"},
        {"Backspace", {}, VK_BACK, "127"},
        {"Ctrl+Backspace", {C}, VK_BACK, "127"},
        {"Tab", {}, VK_TAB, "9"},
        {"Shift+Tab", {S}, VK_TAB, "[hard-tab]"},
        {"Ctrl+Tab", {C}, VK_TAB, "[hard-tab]"},
        {"Return", {}, VK_RETURN, "13"},
        {"Ctrl+Return", {C}, VK_RETURN, "10"},
        {"Escape", {}, VK_ESCAPE, "27"},
        {"Home", {}, VK_HOME, "256"},
        {"Down", {}, VK_DOWN, "257"},
        {"Up", {}, VK_UP, "258"},
        {"Left", {}, VK_LEFT, "259"},
        {"Right", {}, VK_RIGHT, "260"},
        {"Page Up", {}, VK_PRIOR, "261"},
        {"Page Down", {}, VK_NEXT, "262"},
        {"End", {}, VK_END, "263"},
        {"Delete", {}, VK_DELETE, "264"},
        {"Insert", {}, VK_INSERT, "265"},
        {"Ctrl+Left", {C}, VK_LEFT, "266"},
        {"Ctrl+Right", {C}, VK_RIGHT, "267"},
        {"Ctrl+Page Up", {C}, VK_PRIOR, "268"},
        {"Ctrl+Page Down", {C}, VK_NEXT, "269"},
        {"Ctrl+Home", {C}, VK_HOME, "270"},
        {"Ctrl+End", {C}, VK_END, "271"},
        {"Ctrl+Up", {C}, VK_UP, "[scroll-one-line-down]"},
        {"Ctrl+Down", {C}, VK_DOWN, "[scroll-one-line-up]"},
        {"Ctrl+Alt+Up", {C, A}, VK_UP, "[previous-window]"},
        {"Ctrl+Alt+Down", {C, A}, VK_DOWN, "[other-window]"},
        {"Shift+Delete", {S}, VK_DELETE, "[backward-kill-word]"},
        {"Ctrl+Delete", {C}, VK_DELETE, "[beginning-of-line][kill-line][kill-line]"},
        {"F1", {}, VK_F1, "272"},
        {"F10", {}, VK_F10, "281"},
        {"Shift+F1", {S}, VK_F1, "282"},
        {"Ctrl+F10", {C}, VK_F10, "301"},
        {"F11", {}, VK_F11, "302"},
        {"Shift+F11", {S}, VK_F11, "303"},
        {"Ctrl+F11", {C}, VK_F11, "304"},
        {"F12", {}, VK_F12, "305"},
        {"Shift+F12", {S}, VK_F12, "306"},
        {"Ctrl+F12", {C}, VK_F12, "307"},
        {"Alt+F1", {A}, VK_F1, "325"},
        {"Alt+F3", {A}, VK_F3, "327"},
        {"Alt+F4", {A}, VK_F4, "328"},
        {"Alt+F10", {A}, VK_F10, "334"},
        {"Alt+F11", {A}, VK_F11, "335"},
        {"Alt+F12", {A}, VK_F12, "336"},
        {"Ctrl+Shift+F3", {C, S}, VK_F3, "339"},
        {"Ctrl+Shift+F12", {C, S}, VK_F12, "348"},
        {"keypad /", {}, VK_DIVIDE, "309"},
        {"keypad *", {}, VK_MULTIPLY, "310"},
        {"keypad -", {}, VK_SUBTRACT, "311"},
        {"keypad +", {}, VK_ADD, "315"},
        {"keypad 5", {}, VK_NUMPAD5, "317"},
        {"keypad 0", {}, VK_NUMPAD0, "323"},
        {"keypad .", {}, VK_DECIMAL, "324"},
        {"Alt+x", {A}, 'X', "632"},
        {"Alt+Shift+x", {A, S}, 'X', "600"},
        {"Alt+1", {A}, '1', "561"},
        {"Shift alone", {}, VK_SHIFT, ""},
        {"Ctrl alone", {}, VK_CONTROL, ""},
        {"Alt alone", {}, VK_MENU, ""},
    };
    // Each case is a full press and release, so a key that gave two codes, or a modifier that left
    // a code behind, shows as a mismatch.
    for (const KeyCase& c : cases) {
        const std::string got = press(c.modifiers, c.vk);
        check(got == c.expected,
              std::string("key ") + c.what + ": got \"" + got + "\", want \"" + c.expected + "\"");
    }
    // After Alt alone, the keys that follow still reach the editor.
    press({}, VK_MENU);
    // The preceding Alt press is deliberately left unchecked; only its effect on the next key
    // matters here.
    check(press({}, 'B') == "98", "a key after Alt alone");
}

// Pixels of the window's client area and of a reference drawing of the grid.
struct Pixels {
    // data holds width * height pixels in row-major order, one DWORD each, with the first row at
    // the top.
    int width = 0, height = 0;
    std::vector<DWORD> data;
};

// Copies the source device context into a compatible bitmap and reads that bitmap back as 32-bit
// pixels.
Pixels capture(HDC source, int width, int height) {
    Pixels p;
    p.width = width;
    p.height = height;
    p.data.resize(size_t(width) * height);
    HDC memory = CreateCompatibleDC(source);
    HBITMAP bitmap = CreateCompatibleBitmap(source, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY);
    // The bitmap is deselected before GetDIBits, because the call requires that the bitmap not be
    // selected into a device context.
    SelectObject(memory, old);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height asks for top-down rows, so window pixel (x, y) ends up at data[y * width +
    // x].
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    GetDIBits(memory, bitmap, 0, UINT(height), p.data.data(), &info, DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return p;
}

// The grid drawn afresh, whole, into a bitmap of the window's size.
Pixels reference(int width, int height) {
    // Builds the expected picture in a memory DC, using the window's own font and colours, so it
    // can be compared pixel for pixel with the window.
    HDC memory = CreateCompatibleDC(front.dc);
    HBITMAP bitmap = CreateCompatibleBitmap(front.dc, width, height);
    HGDIOBJ old_bitmap = SelectObject(memory, bitmap);
    HGDIOBJ old_font = SelectObject(memory, front.font);
    HBRUSH white = CreateSolidBrush(front.window_color);
    RECT all = {0, 0, width, height};
    // The background fill also covers any pixels that lie outside whole cells.
    FillRect(memory, &all, white);
    DeleteObject(white);
    // Each row in runs of one colour, as a full redraw draws it: a glyph
    // wider than its cell (a fallback font's box drawing) then overlaps its
    // neighbour the same way.
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.cols;) {
            const Cell& first = grid.cells[r][c];
            // Extends the run while the colour and the inversion stay the same. For example, ten
            // text cells followed by one inverted cell give a run of 10 and then a run of 1.
            int n = 1;
            while (c + n < grid.cols && grid.cells[r][c + n].color == first.color &&
                   grid.cells[r][c + n].inverted == first.inverted)
                ++n;
            // The colours are applied in order: the mode line swaps foreground and background, a
            // touched cell replaces the foreground, and inversion swaps again. An inverted
            // mode-line cell therefore ends up with the plain text colours.
            COLORREF fg = front.text_color, bg = front.window_color;
            if (first.color == COLOR_MODELINE) std::swap(fg, bg);
            if (first.color == COLOR_TOUCHED) fg = front.touched_color;
            if (first.inverted) std::swap(fg, bg);
            SetTextColor(memory, fg);
            SetBkColor(memory, bg);
            std::vector<wchar_t> glyphs;
            // Every glyph advances exactly one cell width, whatever advance the font gives it, so
            // the glyphs stay on the cell grid.
            std::vector<INT> widths(size_t(n), front.cell_width);
            for (int i = 0; i < n; ++i) glyphs.push_back(glyph_of_byte(grid.cells[r][c + i].byte));
            RECT box = {c * front.cell_width, r * front.cell_height, (c + n) * front.cell_width,
                        (r + 1) * front.cell_height};
            // ETO_OPAQUE paints the run's background, and ETO_CLIPPED keeps the glyphs inside the
            // run's box, so an overhang reaches only cells within the same run.
            ExtTextOutW(memory, box.left, box.top, ETO_OPAQUE | ETO_CLIPPED, &box, glyphs.data(),
                        UINT(n), widths.data());
            c += n;
        }
    }
    // The capture is taken while the bitmap is still selected, and capture deselects its own copy
    // before reading the pixels.
    Pixels p = capture(memory, width, height);
    SelectObject(memory, old_font);
    SelectObject(memory, old_bitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return p;
}

// Cells whose pixels differ between the window and the reference.
int differing_cells(const Pixels& a, const Pixels& b) {
    // Compares only whole grid cells, stopping each cell at its first differing pixel. The top
    // byte of each pixel is masked off because it carries no colour. Every differing cell is
    // counted, but only the first two are printed, each with its top-left pixel from both
    // pictures.
    int cells = 0;
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.cols; ++c) {
            bool same = true;
            for (int y = r * front.cell_height;
                 same && y < (r + 1) * front.cell_height && y < a.height; ++y)
                for (int x = c * front.cell_width; x < (c + 1) * front.cell_width && x < a.width;
                     ++x)
                    if ((a.data[size_t(y) * a.width + x] & 0xFFFFFF) !=
                        (b.data[size_t(y) * b.width + x] & 0xFFFFFF)) {
                        same = false;
                        break;
                    }
            // The counter is always incremented; the comparison only limits the printing to two
            // cells.
            if (!same && ++cells <= 2)
                std::printf("  cell %d,%d differs: %06lx / %06lx\n", r, c,
                            (unsigned long)(a.data[size_t(r * front.cell_height) * a.width +
                                                   c * front.cell_width] &
                                            0xFFFFFF),
                            (unsigned long)(b.data[size_t(r * front.cell_height) * b.width +
                                                   c * front.cell_width] &
                                            0xFFFFFF));
        }
    }
    return cells;
}

void put_text(const char* text) {
    // Each byte is cast to unsigned char so that bytes above 127 reach the terminal as 128 to 255,
    // not as negative values.
    for (const char* p = text; *p; ++p) term_putc(static_cast<unsigned char>(*p));
}

void fill_grid() {
    // The rows cover each case the reference handles: plain text containing bytes above 127, a
    // touched line, a mode line of dashes on the second-last row, and one inverted cell.
    grid_clear_all();
    term_set_color(COLOR_TEXT);
    term_move(0, 0);
    put_text("Plain text, then box drawing: \xC9\xCD\xCD\xBB \xB3\xC4\xC5 \xB0\xB1\xB2\xDB");
    term_move(1, 4);
    put_text("accents \x82\x85\x87\x81 and symbols \xE1\xE3\xF1\xF8");
    term_set_color(COLOR_TOUCHED);
    term_move(2, 0);
    put_text("a touched line");
    term_set_color(COLOR_MODELINE);
    term_move(grid.rows - 2, 0);
    for (int c = 0; c < grid.cols; ++c) term_putc('-');
    term_set_color(COLOR_TEXT);
    grid_invert(1, 6);
    // The flush is what sends the grid's changes to the window; the pump that follows lets them
    // appear.
    term_flush();
}

void paints() {
    fill_grid();
    pump();
    RECT client;
    GetClientRect(front.window, &client);
    // The comparison is limited to whole cells, so any client-area margin beyond the last full
    // cell is ignored.
    const int width = grid.cols * front.cell_width;
    const int height = grid.rows * front.cell_height;
    check(differing_cells(capture(front.dc, width, height), reference(width, height)) == 0,
          "flushed output matches the grid cell by cell");
    // Damage a part: blank it behind the grid's back, then let the window repaint it.
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    // The edges fall inside cells (the +2, +5 and -3 pixel offsets), so cells that are only partly
    // blackened must also be repainted. The damage touches columns 3 to 20 of rows 0 to 2.
    RECT part = {3 * front.cell_width + 2, 0, 20 * front.cell_width + 5, 3 * front.cell_height - 3};
    FillRect(front.dc, &part, black);
    DeleteObject(black);
    check(differing_cells(capture(front.dc, width, height), reference(width, height)) > 10,
          "the damage shows");
    take_queued_keys();
    const long before = front.text_calls;
    // FALSE keeps the background from being erased, so only the window procedure's own drawing
    // from the grid can restore the cells. UpdateWindow delivers the paint at once rather than
    // waiting in the queue.
    InvalidateRect(front.window, &part, FALSE);
    UpdateWindow(front.window);
    pump();
    std::printf("repaint drew %ld runs\n", front.text_calls - before);
    check(differing_cells(capture(front.dc, width, height), reference(width, height)) == 0,
          "a repaint puts back every damaged cell");
    // Drawing counts: changing one cell draws one cell.
    const long calls = front.text_calls, cells = front.cells_drawn;
    // Measured after a full repaint, so the counters show what a single changed cell costs: one
    // text call for one cell.
    term_move(5, 10);
    term_putc('Q');
    term_flush();
    check(front.text_calls - calls == 1 && front.cells_drawn - cells == 1,
          "one changed cell, one cell drawn");
}

void repaint_requests() {
    take_queued_keys();
    // The states are walked from the innermost outward: a line prompt, then a y/n question
    // (in_prompt only), then the top level, each followed by a forced full repaint.
    in_line_prompt = true;
    in_prompt = true;
    InvalidateRect(front.window, nullptr, FALSE);
    UpdateWindow(front.window);
    pump();
    check(take_queued_keys() == "26", "a repaint while a line is read asks it to redraw with C-z");
    in_line_prompt = false;
    InvalidateRect(front.window, nullptr, FALSE);
    UpdateWindow(front.window);
    pump();
    check(take_queued_keys() == "",
          "a repaint during a y/n question queues nothing it could take for an answer");
    in_prompt = false;
    InvalidateRect(front.window, nullptr, FALSE);
    UpdateWindow(front.window);
    pump();
    check(take_queued_keys() == "",
          "a repaint at the top level queues nothing: the grid put everything back");
}

void resizes() {
    take_queued_keys();
    RECT place;
    GetWindowRect(front.window, &place);
    // The window is resized through its frame; the client area that results is read back with
    // surface_grid_size.
    size_window_to_cells(30, 100);
    pump();
    check(take_queued_keys() == "[redraw-display]", "a resize queues redraw-display");
    int rows = 0, cols = 0;
    surface_grid_size(&rows, &cols);
    check(rows == 30 && cols == 100, "the client area holds the cells asked for: " +
                                         std::to_string(rows) + "x" + std::to_string(cols));
    // The grid does not take the new size on its own; term_resize applies it to both the screen
    // size and the grid.
    term_resize();
    check(screen_rows == 30 && screen_cols == 100 && grid.rows == 30 && grid.cols == 100,
          "term_resize takes the new size");
    size_window_to_cells(24, 80);
    pump();
    // Drops the redraw request from the return to 24 x 80, so the minimise check below sees only
    // what minimising itself queues.
    take_queued_keys();
    surface_grid_size(&rows, &cols);
    check(rows == 24 && cols == 80, "24 x 80 cells give a client area of exactly 24 x 80 cells");
    ShowWindow(front.window, SW_MINIMIZE);
    pump();
    check(take_queued_keys() == "", "minimising queues no redraw");
    surface_grid_size(&rows, &cols);
    check(rows == 25 && cols == 80, "a minimised window reports 25 x 80");
    ShowWindow(front.window, SW_RESTORE);
    pump();
    check(take_queued_keys() == "[redraw-display]", "restoring queues redraw-display");
    // Brings the screen and the grid back in line with the restored 24 x 80 window for the tests
    // that follow.
    term_resize();
}

void mice() {
    take_queued_keys();
    const int cw = front.cell_width, ch = front.cell_height;
    // Places the pointer 2 pixels inside the cell at (row, col). For example, at(3, 7) is x = 7 *
    // cw + 2 and y = 3 * ch + 2, which the front end reports as "3,7".
    auto at = [&](int row, int col) { return MAKELPARAM(col * cw + 2, row * ch + 2); };
    PostMessageW(front.window, WM_LBUTTONDOWN, MK_LBUTTON, at(3, 7));
    PostMessageW(front.window, WM_MOUSEMOVE, MK_LBUTTON, at(4, 9));
    PostMessageW(front.window, WM_LBUTTONUP, 0, at(4, 9));
    PostMessageW(front.window, WM_MOUSEMOVE, 0, at(5, 9));  // no button: nothing
    pump();
    std::string got = drain_text();
    check(got == "|%-mouse l 3,7 |%-mouse m 4,9 |%-mouse lu 4,9 ",
          "left press, drag and release: " + got);
    PostMessageW(front.window, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, at(1, 1));
    // The right press arrives while the left button is still held, so both buttons are down
    // together.
    PostMessageW(front.window, WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, at(1, 1));
    PostMessageW(front.window, WM_RBUTTONUP, MK_LBUTTON, at(1, 1));
    PostMessageW(front.window, WM_LBUTTONUP, 0, at(1, 1));
    pump();
    check(drain_text() == "|%-mouse sl 1,1 |%-mouse ma | |%-mouse lu 1,1 ",
          "shift press, both buttons, releases");
    PostMessageW(front.window, WM_LBUTTONDBLCLK, MK_LBUTTON, at(2, 2));
    PostMessageW(front.window, WM_RBUTTONDOWN, MK_RBUTTON, at(6, 0));
    pump();
    check(drain_text() == "|%-mouse dl |%-mouse r 6,0 ", "double click and right press");
    // Releases the right button and discards its output, so the next case starts with no button
    // held.
    PostMessageW(front.window, WM_RBUTTONUP, 0, at(6, 0));
    pump();
    take_queued_keys();
    // Keys are ignored while a button is held.
    PostMessageW(front.window, WM_LBUTTONDOWN, MK_LBUTTON, at(0, 0));
    // The character is posted straight to the window between the press and the release, bypassing
    // SendInput, so only the held-button rule can keep it out of the queue.
    PostMessageW(front.window, WM_CHAR, 'k', 0);
    PostMessageW(front.window, WM_LBUTTONUP, 0, at(0, 0));
    pump();
    check(drain_text() == "|%-mouse l 0,0 |%-mouse lu 0,0 ", "no key while a button is held");
}

void closing() {
    take_queued_keys();
    PostMessageW(front.window, WM_CLOSE, 0, 0);
    pump();
    check(take_queued_keys() == "[save-buffers-kill-tedrix]",
          "closing the window queues the exit command by name");
    check(IsWindow(front.window), "the window stays until the editor ends");
}

}  // namespace

// The front end with the editor running behind it (editor_front_tests.cpp).
int editor_front_tests();
// The settings file, the dialogs and the clipboard (settings_tests.cpp).
int settings_front_tests();

int main() {
    // Setup failures use the exit codes 100 and 101; after setup, the exit status is the number of
    // failed checks.
    if (!create_main_window(GetModuleHandleW(nullptr), SW_SHOWNORMAL)) return 100;
    if (!kbd_init(256)) return 101;
    term_resize();
    front.ready = true;
    // Synthesized input goes to the focused window of the foreground thread, so the window must
    // hold the focus before any SendInput key is sent. The longer quiet time lets the activation
    // messages settle first.
    SetForegroundWindow(front.window);
    SetFocus(front.window);
    pump(300);
    check(GetFocus() == front.window, "the window has the focus");
    std::printf("cell %d x %d, grid %d x %d\n", front.cell_width, front.cell_height, grid.rows,
                grid.cols);
    // The tests of the window alone run first; editor_front_tests then starts the editor behind
    // this same window in this same process.
    key_table();
    paints();
    repaint_requests();
    resizes();
    mice();
    closing();
    editor_front_tests();
    settings_front_tests();
    std::printf("%d checks, %d failed\n", check_counts.checks, check_counts.failures);
    // The counts were printed before the window is destroyed, so the totals show in the output
    // even if teardown goes wrong.
    destroy_main_window();
    return check_counts.failures;
}
