// Printable key names and the function-key lookup by name.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/command/key_names.h"

namespace {

std::string name_of(KeyCode key) {
    char out[32];
    int length = key_to_text(out, sizeof out, key);
    EXPECT_EQ(length, int(std::strlen(out)));
    return out;
}

TEST(KeyToText, NamesEveryKindOfCode) {
    struct Case {
        int key;
        const char* name;
    };
    const Case cases[] = {
        {0, "NUL"},
        {1, "C-a"},
        {9, "TAB"},
        {10, "LFD"},
        {13, "RET"},
        {26, "C-z"},
        {27, "ESC"},
        {28, "C-\\"},
        {29, "C-]"},
        {31, "C-_"},
        {32, "SPC"},
        {65, "A"},
        {97, "a"},
        {126, "~"},
        {127, "DEL"},
        {128, "0200"},
        {255, "0377"},
        {256, "Home"},
        {257, "Down-Arrow"},
        {264, "Delete"},
        {271, "Control-End"},
        {272, "F1"},
        {291, "FS10"},
        {301, "FC10"},
        // Past the front end's names, and codes with the META bit: octal of
        // the low nine bits.
        {302, "0456"},
        {KEY_META | 'x', "0170"},
        // Negative codes count by their low byte.
        {-1, "0377"},
        {-128, "0200"},
        {-255, "C-a"},
    };
    for (const Case& c : cases) EXPECT_EQ(name_of(KeyCode(c.key)), c.name) << "key " << c.key;
}

TEST(KeyToText, StaysInsideTheGivenRoom) {
    char out[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(key_to_text(out, 3, 257), 2);
    EXPECT_STREQ(out, "Do");
    EXPECT_EQ(out[3], 'x');

    out[0] = 'x';
    EXPECT_EQ(key_to_text(out, 0, 1), 0);
    EXPECT_EQ(out[0], 'x');
    EXPECT_EQ(key_to_text(out, 1, 1), 0);
    EXPECT_STREQ(out, "");
}

TEST(KeyByName, RoundTripsEveryFunctionKey) {
    ASSERT_EQ(function_key_name_count, 46);
    for (int code = KEY_FN_FIRST; code < KEY_FN_FIRST + function_key_name_count; ++code) {
        std::string name = name_of(KeyCode(code));
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(key_by_name(name.c_str()), code) << name;
    }
}

TEST(KeyByName, MatchesExactlyOrGivesMinusOne) {
    EXPECT_EQ(key_by_name("Page-Up"), 261);
    EXPECT_EQ(key_by_name("F10"), 281);
    EXPECT_EQ(key_by_name("F1"), 272);
    EXPECT_EQ(key_by_name("page-up"), -1);
    EXPECT_EQ(key_by_name("Page-Up "), -1);
    EXPECT_EQ(key_by_name("F11"), -1);  // a name the DOS keyboard does not have
    EXPECT_EQ(key_by_name(""), -1);
    EXPECT_EQ(key_by_name("C-a"), -1);  // only function keys are looked up
}

// Every code a front end produces, 0 to the last named function key, and
// the named-command key, reads back from the name it prints; so does each
// with "M-" for the META bit.
TEST(ParseKey, ReadsBackEveryPrintedName) {
    std::vector<int> codes;
    for (int code = 0; code <= FKEY_LAST_NAMED; ++code) codes.push_back(code);
    codes.push_back(KEY_MENU_COMMAND);
    for (int code : codes) {
        const std::string name = name_of(KeyCode(code));
        EXPECT_EQ(parse_key(name), code) << name;
        EXPECT_EQ(parse_key("M-" + name), KEY_META | code) << "M-" << name;
    }
}

TEST(ParseKey, NamedCodesMatchTheirNames) {
    struct Case {
        KeyCode key;
        const char* name;
    };
    const Case cases[] = {
        {FKEY_HOME, "Home"}, {FKEY_DOWN_ARROW, "Down-Arrow"},
        {FKEY_END, "End"},   {FKEY_CONTROL_END, "Control-End"},
        {FKEY_F1, "F1"},     {FKEY_FS1, "FS1"},
        {FKEY_FC1, "FC1"},   {FKEY_FC10, "FC10"},
        {ctrl('g'), "C-g"},  {ctrl('X'), "C-x"},
        {ctrl('@'), "NUL"},  {ctrl('['), "ESC"},
    };
    for (const Case& c : cases) EXPECT_EQ(name_of(c.key), c.name) << c.key;
}

TEST(ParseKey, RefusesTextThatNamesNoKey) {
    const char* const cases[] = {"", "Xyz", "page-up", "F11", "M-", "0800", "09", "C-", "M-F11"};
    for (const char* text : cases) EXPECT_EQ(parse_key(text), -1) << '"' << text << '"';
    // Letters after "C-" in either case name the same control key.
    EXPECT_EQ(parse_key("C-A"), 1);
    EXPECT_EQ(parse_key("C-a"), 1);
    EXPECT_EQ(parse_key("0777"), 0777);
}

// A front end with a Windows keyboard names all of 256-353; the named-command
// key then has the empty name.
TEST(ParseKey, AWiderKeyboardNamesEveryFunctionKey) {
    set_function_key_name_count(KEY_FN_LAST - KEY_FN_FIRST + 1);
    for (int code = KEY_FN_FIRST; code <= KEY_FN_LAST; ++code) {
        const std::string name = name_of(KeyCode(code));
        EXPECT_EQ(name.empty(), code == KEY_MENU_COMMAND) << code;
        EXPECT_EQ(parse_key(name), code) << name;
        EXPECT_EQ(key_by_name(name.c_str()), code) << name;
    }
    EXPECT_EQ(name_of(FKEY_F11), "F11");
    EXPECT_EQ(name_of(FKEY_NUM_LOCK), "Num-Lock");
    EXPECT_EQ(name_of(FKEY_FM1), "FM1");
    EXPECT_EQ(name_of(FKEY_FCS1 + 11), "FCS12");
    EXPECT_EQ(name_of(FKEY_KSSELECT), "KSSelect");
    set_function_key_name_count(FKEY_COUNT);
    EXPECT_EQ(name_of(FKEY_F11), "0456");
    EXPECT_EQ(key_by_name(""), -1);
}

}  // namespace

// The one rule from an F-key and its modifiers to a code, for both keyboards:
// the first of Shift-Ctrl, Shift, Ctrl, Alt that matches wins.
TEST(FunctionKeyCode, EachKeyboardGivesItsCodes) {
    struct Case {
        int number;
        KeyModifiers mods;
        FunctionKeyboard keyboard;
        int code;
    };
    constexpr KeyModifiers none{}, shift{.shift = true}, ctrl{.ctrl = true}, alt{.alt = true},
        shift_ctrl{.shift = true, .ctrl = true}, all{true, true, true},
        ctrl_alt{.ctrl = true, .alt = true};
    const Case cases[] = {
        {1, none, FKEYBOARD_PC, 272},        {10, none, FKEYBOARD_PC, 281},
        {1, shift, FKEYBOARD_PC, 282},       {3, ctrl, FKEYBOARD_PC, 294},
        {3, alt, FKEYBOARD_PC, 327},         {3, shift_ctrl, FKEYBOARD_PC, 339},
        {10, shift_ctrl, FKEYBOARD_PC, 346}, {3, all, FKEYBOARD_PC, 339},
        {3, ctrl_alt, FKEYBOARD_PC, 294},    {11, none, FKEYBOARD_PC, 302},
        {11, shift, FKEYBOARD_PC, 303},      {11, ctrl, FKEYBOARD_PC, 304},
        {12, none, FKEYBOARD_PC, 305},       {12, shift, FKEYBOARD_PC, 306},
        {12, ctrl, FKEYBOARD_PC, 307},       {11, alt, FKEYBOARD_PC, 335},
        {12, alt, FKEYBOARD_PC, 336},        {11, shift_ctrl, FKEYBOARD_PC, 347},
        {12, shift_ctrl, FKEYBOARD_PC, 348}, {13, none, FKEYBOARD_PC, -1},
        {0, none, FKEYBOARD_PC, -1},         {1, none, FKEYBOARD_DOS, 272},
        {10, shift, FKEYBOARD_DOS, 291},     {10, ctrl, FKEYBOARD_DOS, 301},
        {1, alt, FKEYBOARD_DOS, 784},        {10, alt, FKEYBOARD_DOS, 793},
        {3, shift_ctrl, FKEYBOARD_DOS, -1},  {11, none, FKEYBOARD_DOS, -1},
        {12, alt, FKEYBOARD_DOS, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(function_key_code(c.number, c.mods, c.keyboard), c.code)
            << "F" << c.number << " keyboard " << int(c.keyboard) << " shift " << c.mods.shift
            << " ctrl " << c.mods.ctrl << " alt " << c.mods.alt;
}
