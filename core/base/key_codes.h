// The key vocabulary every front end speaks: what a KeyCode means, the
// function keys by name, and the bits a front end or the core may add.
// Front ends produce these codes; the key maps bind them; key_names.h prints
// and parses them.
#pragma once

#include <cstdint>

// 0-255 characters, 256-353 function keys; KEY_META may be set on any code by
// a front end (a key typed with Alt) and is turned into ESC by the key reader.
using KeyCode = int16_t;
constexpr KeyCode KEY_FN_FIRST = 256;
constexpr KeyCode KEY_FN_LAST = 353;
constexpr KeyCode KEY_MENU_COMMAND = 349;  // run the command named by the keys that follow
constexpr KeyCode KEY_META = 0x200;
constexpr KeyCode KEY_ESC = 27;
constexpr KeyCode KEY_SPC = 32;
constexpr KeyCode KEY_DEL = 127;

// The control character typed as Control and `c` (either case): ctrl('g') is 7.
constexpr KeyCode ctrl(char c) {
    return KeyCode((c >= 'a' && c <= 'z' ? c - 32 : c) ^ 0x40);
}

// The function keys by name, in code order: 256-301 every front end may
// produce (all the DOS keyboard has), then the keys of a PC keyboard under
// Windows. (FKEY_ rather than KEY_: curses has macros of the KEY_ names.)
enum FunctionKey : KeyCode {
    FKEY_HOME = KEY_FN_FIRST,
    FKEY_DOWN_ARROW,
    FKEY_UP_ARROW,
    FKEY_LEFT_ARROW,
    FKEY_RIGHT_ARROW,
    FKEY_PAGE_UP,
    FKEY_PAGE_DOWN,
    FKEY_END,
    FKEY_DELETE,
    FKEY_INSERT,
    FKEY_CONTROL_LEFT,
    FKEY_CONTROL_RIGHT,
    FKEY_CONTROL_PGUP,
    FKEY_CONTROL_PGDN,
    FKEY_CONTROL_HOME,
    FKEY_CONTROL_END,
    FKEY_F1,                   // F1 .. F10: FKEY_F1 + 0 .. 9
    FKEY_FS1 = FKEY_F1 + 10,   // Shift-F1 .. Shift-F10
    FKEY_FC1 = FKEY_FS1 + 10,  // Control-F1 .. Control-F10
    FKEY_FC10 = FKEY_FC1 + 9,
    FKEY_F11,
    FKEY_FS11,
    FKEY_FC11,
    FKEY_F12,
    FKEY_FS12,
    FKEY_FC12,
    FKEY_NUM_LOCK,                  // then the keypad: KP-/ .. KP-.
    FKEY_FM1 = FKEY_NUM_LOCK + 17,  // Alt-F1 .. Alt-F12
    FKEY_FCS1 = FKEY_FM1 + 12,      // Shift-Control-F1 .. F12
    FKEY_KFIND = KEY_MENU_COMMAND + 1,
    FKEY_KSELECT,
    FKEY_KSFIND,
    FKEY_KSSELECT,
};
static_assert(FKEY_FCS1 + 12 == KEY_MENU_COMMAND && FKEY_KSSELECT == KEY_FN_LAST);
// The function keys the DOS keyboard has, Home .. FC10: what key names and
// the default maps cover unless a front end names more.
constexpr KeyCode FKEY_LAST_NAMED = FKEY_FC10;
constexpr int FKEY_COUNT = FKEY_LAST_NAMED - KEY_FN_FIRST + 1;
static_assert(FKEY_COUNT == 46);
// Every function-key code, named or not.
constexpr int FKEY_ALL_COUNT = KEY_FN_LAST - KEY_FN_FIRST + 1;
