#include "dos/key_decode.h"

#include <curses.h>

#include <cstdio>

#include "core/display/cp437.h"

namespace {

// Terminfo numbers modified F-keys like xterm: F13-F24 are Shift-F1-F12,
// F25-F36 Control, F49-F60 Alt.
struct FunctionKeyBank {
    int first_curses_f;  // n of KEY_F(n) for F1 with this modifier
    int xterm_modifier;  // the parameter in "CSI 1;mP" and "CSI n;m~"
    int first_key;       // KeyCode of F1 with this modifier
};
constexpr FunctionKeyBank function_key_banks[] = {
    {1, 1, FKEY_F1},
    {13, 2, FKEY_FS1},
    {25, 5, FKEY_FC1},
    {49, 3, KEY_META + FKEY_F1},
};

// Keys whose terminfo name may be missing, with the form xterm (and tmux)
// sends them in. fixed_code 0: ncurses gives the code at run time.
struct ExtraKey {
    const char* cap;
    const char* xterm_form;
    int fixed_code;
    KeyCode key;
};
constexpr ExtraKey extra_keys[] = {
    {"kLFT5", "\033[1;5D", 0, FKEY_CONTROL_LEFT},
    {"kRIT5", "\033[1;5C", 0, FKEY_CONTROL_RIGHT},
    {"kPRV5", "\033[5;5~", 0, FKEY_CONTROL_PGUP},
    {"kNXT5", "\033[6;5~", 0, FKEY_CONTROL_PGDN},
    {"kHOM5", "\033[1;5H", 0, FKEY_CONTROL_HOME},
    {"kEND5", "\033[1;5F", 0, FKEY_CONTROL_END},
    // Cursor keys in normal (not keypad-transmit) mode and the other common
    // Home/End forms, for terminals that ignore the keypad mode.
    {nullptr, "\033[A", KEY_UP, FKEY_UP_ARROW},
    {nullptr, "\033[B", KEY_DOWN, FKEY_DOWN_ARROW},
    {nullptr, "\033[C", KEY_RIGHT, FKEY_RIGHT_ARROW},
    {nullptr, "\033[D", KEY_LEFT, FKEY_LEFT_ARROW},
    {nullptr, "\033[H", KEY_HOME, FKEY_HOME},
    {nullptr, "\033OH", KEY_HOME, FKEY_HOME},
    {nullptr, "\033[1~", KEY_HOME, FKEY_HOME},
    {nullptr, "\033[F", KEY_END, FKEY_END},
    {nullptr, "\033OF", KEY_END, FKEY_END},
    {nullptr, "\033[4~", KEY_END, FKEY_END},
};

// Codes for keys we define that terminfo has no name for; ncurses numbers
// its own extended keys from just above KEY_MAX, far below this.
constexpr int PRIVATE_CODE_FIRST = 0x2000;

bool usable(const char* cap_value) {
    return cap_value != nullptr && cap_value != reinterpret_cast<char*>(-1) && cap_value[0] != '\0';
}

void remember(KeyDecoder* decoder, int curses_code, KeyCode key) {
    if (decoder->extra_count >= static_cast<int>(decoder->extra.size())) return;
    decoder->extra[decoder->extra_count++] = {curses_code, key};
}

void register_key(KeyDecoder* decoder, const char* cap, const char* xterm_form, int fixed_code,
                  KeyCode key, int* next_private) {
    int code = fixed_code;
    if (code == 0) {
        const char* value = cap != nullptr ? tigetstr(cap) : nullptr;
        if (usable(value)) code = key_defined(value);
        if (code <= 0) code = (*next_private)++;
        remember(decoder, code, key);
    }
    // Only a form no key uses yet: never take a sequence from terminfo.
    if (xterm_form != nullptr && key_defined(xterm_form) == 0) define_key(xterm_form, code);
}

void register_function_keys(KeyDecoder* decoder, int* next_private) {
    static constexpr int tilde_numbers[] = {15, 17, 18, 19, 20, 21};  // F5-F10
    for (const FunctionKeyBank& bank : function_key_banks) {
        for (int n = 1; n <= 10; ++n) {
            char cap[16];
            std::snprintf(cap, sizeof cap, "kf%d", bank.first_curses_f + n - 1);
            char form[16] = "";
            if (bank.xterm_modifier > 1) {
                if (n <= 4) {
                    std::snprintf(form, sizeof form, "\033[1;%d%c", bank.xterm_modifier,
                                  'P' + n - 1);
                } else {
                    std::snprintf(form, sizeof form, "\033[%d;%d~", tilde_numbers[n - 5],
                                  bank.xterm_modifier);
                }
            }
            register_key(decoder, cap, form[0] != '\0' ? form : nullptr,
                         KEY_F(bank.first_curses_f + n - 1),
                         static_cast<KeyCode>(bank.first_key + n - 1), next_private);
        }
    }
}

// A terminal whose Backspace key sends ^H (kbs=^H) would otherwise turn
// C-h into Backspace; the editor wants every control byte as itself.
void keep_control_bytes_plain() {
    for (int b = 1; b < 32; ++b) {
        if (b == KEY_ESC) continue;
        const char text[2] = {static_cast<char>(b), '\0'};
        if (key_defined(text) > 0) define_key(text, 0);
    }
}

}  // namespace

void key_decoder_setup(KeyDecoder* decoder, bool utf8) {
    *decoder = KeyDecoder{};
    decoder->utf8 = utf8;
    int next_private = PRIVATE_CODE_FIRST;
    for (const ExtraKey& e : extra_keys) {
        register_key(decoder, e.cap, e.xterm_form, e.fixed_code, e.key, &next_private);
    }
    register_function_keys(decoder, &next_private);
    keep_control_bytes_plain();
}

int decode_function_key(const KeyDecoder& decoder, int curses_code) {
    switch (curses_code) {
        case KEY_HOME:
        case KEY_A1:  // the keypad's corners are Home, Page Up, End, Page Down
            return FKEY_HOME;
        case KEY_DOWN: return FKEY_DOWN_ARROW;
        case KEY_UP: return FKEY_UP_ARROW;
        case KEY_LEFT: return FKEY_LEFT_ARROW;
        case KEY_RIGHT: return FKEY_RIGHT_ARROW;
        case KEY_PPAGE:
        case KEY_A3: return FKEY_PAGE_UP;
        case KEY_NPAGE:
        case KEY_C3: return FKEY_PAGE_DOWN;
        case KEY_END:
        case KEY_C1: return FKEY_END;
        case KEY_DC: return FKEY_DELETE;
        case KEY_IC: return FKEY_INSERT;
        case KEY_BACKSPACE: return 127;
        case KEY_ENTER: return 13;
        default: break;
    }
    for (const FunctionKeyBank& bank : function_key_banks) {
        const int n = curses_code - KEY_F(bank.first_curses_f);
        if (n >= 0 && n < 10) return bank.first_key + n;
    }
    for (int i = 0; i < decoder.extra_count; ++i) {
        if (decoder.extra[i].curses_code == curses_code) return decoder.extra[i].key;
    }
    return -1;
}

int decode_character(const KeyDecoder& decoder, wint_t wc) {
    if (wc < 0x80) return static_cast<int>(wc);
    if (decoder.utf8) return cp437_byte_of(static_cast<char32_t>(wc));
    // A single-byte locale: the byte the character was typed as.
    const int byte = std::wctob(wc);
    return byte >= 0 ? byte : -1;
}

int decode_input(const KeyDecoder& decoder, int status, wint_t value) {
    if (status == KEY_CODE_YES) return decode_function_key(decoder, static_cast<int>(value));
    if (status == OK) return decode_character(decoder, value);
    return -1;
}
