// The virtual-key numbers of the keys the window build translates, as the
// platform defines them (the values are the platform's; the names are ours).
#pragma once

namespace vk {
constexpr unsigned BACKSPACE = 0x08, TAB = 0x09, CLEAR = 0x0C, RETURN = 0x0D;
constexpr unsigned SHIFT = 0x10, CONTROL = 0x11, ALT = 0x12, CAPS_LOCK = 0x14;
constexpr unsigned SPACE = 0x20, PAGE_UP = 0x21, PAGE_DOWN = 0x22, END = 0x23, HOME = 0x24;
constexpr unsigned LEFT = 0x25, UP = 0x26, RIGHT = 0x27, DOWN = 0x28;
constexpr unsigned EXECUTE = 0x2B, INSERT = 0x2D, DELETE = 0x2E;
constexpr unsigned KEY_P = 0x50, KEY_Q = 0x51, KEY_R = 0x52, KEY_T = 0x54;
constexpr unsigned NUMPAD0 = 0x60, NUMPAD9 = 0x69;
constexpr unsigned MULTIPLY = 0x6A, ADD = 0x6B, SEPARATOR = 0x6C, SUBTRACT = 0x6D, DECIMAL = 0x6E,
                   DIVIDE = 0x6F;
constexpr unsigned F1 = 0x70, F12 = 0x7B;
constexpr unsigned NUM_LOCK = 0x90;
}  // namespace vk
