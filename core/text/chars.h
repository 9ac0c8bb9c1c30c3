// Character classes of the 256 byte values, used by word motion, case
// conversion, search, the echo line and file-name folding.
#pragma once

#include <array>
#include <cstdint>

// Classes are bits, so one byte can be in several, such as CC_WORD with CC_DIGIT, CC_UPPER or
// CC_LOWER.
constexpr uint8_t CC_WORD = 0x01;
constexpr uint8_t CC_UPPER = 0x02;
constexpr uint8_t CC_LOWER = 0x04;
constexpr uint8_t CC_CONTROL = 0x08;
constexpr uint8_t CC_SENTENCE_END = 0x10;
constexpr uint8_t CC_DIGIT = 0x20;

// Built at compile time. Bytes not assigned below stay 0, in no class.
constexpr std::array<uint8_t, 256> make_char_class() {
    std::array<uint8_t, 256> t{};
    for (int c = 0; c < 0x20; ++c) t[c] = CC_CONTROL;
    t['!'] = t['.'] = t['?'] = CC_SENTENCE_END;
    for (int c = '0'; c <= '9'; ++c) t[c] = CC_WORD | CC_DIGIT;
    for (int c = 'A'; c <= 'Z'; ++c) t[c] = CC_WORD | CC_UPPER;
    for (int c = 'a'; c <= 'z'; ++c) t[c] = CC_WORD | CC_LOWER;
    t['$'] = t['%'] = t['\''] = CC_WORD;
    for (int c = 0x80; c <= 0x9A; ++c) t[c] = CC_WORD;  // accented letters of the PC code page
    for (int c = 0xA0; c <= 0xA7; ++c) t[c] = CC_WORD;
    return t;
}
inline constexpr std::array<uint8_t, 256> char_class = make_char_class();

// The argument is masked to 0..255, so a negative char value still indexes inside the table.
inline bool is_upper(int c) {
    return char_class[c & 0xFF] & CC_UPPER;
}
inline bool is_lower(int c) {
    return char_class[c & 0xFF] & CC_LOWER;
}
inline bool is_control(int c) {
    return char_class[c & 0xFF] & CC_CONTROL;
}
inline bool is_word(int c) {
    return char_class[c & 0xFF] & CC_WORD;
}
inline bool is_digit(int c) {
    return char_class[c & 0xFF] & CC_DIGIT;
}
// Only a to z change, each 32 above its capital: 'a' 97 becomes 'A' 65. The accented bytes are
// words but neither upper nor lower, so they stay.
inline int to_upper(int c) {
    return is_lower(c) ? c - 32 : c;
}
inline int to_lower(int c) {
    return is_upper(c) ? c + 32 : c;
}
