// Keyboard messages into key codes: for every key, the messages the platform
// sends for it give exactly one code or one named command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/display/terminal.h"
#include "tests/support/harness.h"
#include "win/input/key_translate.h"
#include "win/input/virtual_keys.h"
#include "win/tests/queued_keys.h"

namespace {

// One platform keyboard message: a key-down carries a virtual key, a character message carries the
// character.
struct Msg {
    KeyMessage kind;
    unsigned code;
};

// The fields run shift, ctrl, alt, as SHIFT, CTRL and ALT show.
constexpr KeyModifiers NONE = {false, false, false};
constexpr KeyModifiers SHIFT = {true, false, false};
constexpr KeyModifiers CTRL = {false, true, false};
constexpr KeyModifiers ALT = {false, false, true};
constexpr KeyModifiers CTRL_SHIFT = {true, true, false};
constexpr KeyModifiers CTRL_ALT = {false, true, true};

// The sys_ kinds are the ones sent with Alt held and for F10.
Msg down(unsigned key) {
    return {KeyMessage::key_down, key};
}
Msg sys_down(unsigned key) {
    return {KeyMessage::sys_key_down, key};
}
Msg chr(unsigned c) {
    return {KeyMessage::character, c};
}
Msg sys_chr(unsigned c) {
    return {KeyMessage::sys_character, c};
}

// The keys the messages queue, a named command shown as its name in brackets.
std::string translate(const std::vector<Msg>& messages, KeyModifiers mods) {
    // The reset clears any pending drop or half surrogate left by the previous case. Every message
    // is then fed with the same modifiers. The result lists codes separated by spaces, and each
    // command as its name in brackets.
    key_translate_reset();
    kbd_set_aside(true);
    for (const Msg& m : messages) translate_key(m.kind, m.code, mods);
    return take_queued_keys();
}

// An empty expected string means the messages queue nothing.
struct Case {
    const char* what;
    std::vector<Msg> messages;  // as the platform sends them for the key
    KeyModifiers mods;
    const char* expected;
};

}  // namespace

// The editor is started once for the whole table. Each translate call resets only the translator.
TEST(WindowKeys, EveryKeyGivesOneCodeOrCommand) {
    start_editor();
    // Each key gives one result even when a character message follows its key-down. Backspace
    // gives 127 whether 8 or 127 follows. The keypad keys give codes other than their characters.
    // Ctrl+Tab, which sends no character, still gives [hard-tab]. Shift alone, Ctrl alone, Alt
    // alone and Caps Lock give nothing.
    const Case cases[] = {
        {"a", {down('A'), chr('a')}, NONE, "97"},
        {"A", {down('A'), chr('A')}, SHIFT, "65"},
        {"space", {down(vk::SPACE), chr(' ')}, NONE, "32"},
        {"Ctrl+Space", {down(vk::SPACE), chr(' ')}, CTRL, "[set-mark-command]"},
        {"Ctrl+A", {down('A'), chr(1)}, CTRL, "1"},
        {"Ctrl+H", {down('H'), chr(8)}, CTRL, "8"},
        {"Ctrl+Shift+H", {down('H'), chr(8)}, CTRL_SHIFT, "[hard-tab]"},
        {"Ctrl+P", {down(vk::KEY_P), chr(16)}, CTRL, "16"},
        {"Ctrl+Q", {down(vk::KEY_Q), chr(17)}, CTRL, "17"},
        {"Ctrl+R", {down(vk::KEY_R), chr(18)}, CTRL, "18"},
        {"Ctrl+T", {down(vk::KEY_T), chr(20)}, CTRL, "20"},
        {"Ctrl+X", {down('X'), chr(24)}, CTRL, "24"},
        {"Backspace", {down(vk::BACKSPACE), chr(8)}, NONE, "127"},
        {"Ctrl+Backspace (127)", {down(vk::BACKSPACE), chr(127)}, CTRL, "127"},
        {"Ctrl+Backspace (8)", {down(vk::BACKSPACE), chr(8)}, CTRL, "127"},
        {"Tab", {down(vk::TAB), chr(9)}, NONE, "9"},
        {"Shift+Tab", {down(vk::TAB), chr(9)}, SHIFT, "[hard-tab]"},
        {"Ctrl+Tab", {down(vk::TAB)}, CTRL, "[hard-tab]"},
        {"Return", {down(vk::RETURN), chr(13)}, NONE, "13"},
        {"Ctrl+Return", {down(vk::RETURN), chr(10)}, CTRL, "10"},
        {"Escape", {down(0x1B), chr(27)}, NONE, "27"},
        {"Home", {down(vk::HOME)}, NONE, "256"},
        {"Ctrl+Home", {down(vk::HOME)}, CTRL, "270"},
        {"End", {down(vk::END)}, NONE, "263"},
        {"Ctrl+End", {down(vk::END)}, CTRL, "271"},
        {"Page Up", {down(vk::PAGE_UP)}, NONE, "261"},
        {"Ctrl+Page Down", {down(vk::PAGE_DOWN)}, CTRL, "269"},
        {"Left", {down(vk::LEFT)}, NONE, "259"},
        {"Ctrl+Right", {down(vk::RIGHT)}, CTRL, "267"},
        {"Up", {down(vk::UP)}, NONE, "258"},
        {"Ctrl+Up", {down(vk::UP)}, CTRL, "[scroll-one-line-down]"},
        {"Ctrl+Alt+Up", {down(vk::UP)}, CTRL_ALT, "[previous-window]"},
        {"Ctrl+Down", {down(vk::DOWN)}, CTRL, "[scroll-one-line-up]"},
        {"Ctrl+Alt+Down", {down(vk::DOWN)}, CTRL_ALT, "[other-window]"},
        {"Insert", {down(vk::INSERT)}, NONE, "265"},
        {"Delete", {down(vk::DELETE)}, NONE, "264"},
        {"Shift+Delete", {down(vk::DELETE)}, SHIFT, "[backward-kill-word]"},
        {"Ctrl+Delete", {down(vk::DELETE)}, CTRL, "[beginning-of-line][kill-line][kill-line]"},
        {"F1", {down(vk::F1)}, NONE, "272"},
        {"F10", {sys_down(vk::F1 + 9)}, NONE, "281"},
        {"Shift+F2", {down(vk::F1 + 1)}, SHIFT, "283"},
        {"Ctrl+F3", {down(vk::F1 + 2)}, CTRL, "294"},
        {"Ctrl+Shift+F3", {down(vk::F1 + 2)}, CTRL_SHIFT, "339"},
        {"Alt+F3", {sys_down(vk::F1 + 2)}, ALT, "327"},
        {"F11", {down(vk::F1 + 10)}, NONE, "302"},
        {"Shift+F11", {down(vk::F1 + 10)}, SHIFT, "303"},
        {"Ctrl+F12", {down(vk::F1 + 11)}, CTRL, "307"},
        {"Alt+F12", {sys_down(vk::F1 + 11)}, ALT, "336"},
        {"Ctrl+Shift+F12", {down(vk::F1 + 11)}, CTRL_SHIFT, "348"},
        {"keypad 5", {down(vk::NUMPAD0 + 5), chr('5')}, NONE, "317"},
        {"keypad 0", {down(vk::NUMPAD0), chr('0')}, NONE, "323"},
        {"keypad +", {down(vk::ADD), chr('+')}, NONE, "315"},
        {"keypad .", {down(vk::DECIMAL), chr('.')}, NONE, "324"},
        {"Num Lock", {down(vk::NUM_LOCK)}, NONE, "308"},
        {"Alt+x", {sys_down('X'), sys_chr('x')}, ALT, "632"},
        {"Alt+Shift+X", {sys_down('X'), sys_chr('X')}, ALT, "600"},
        {"Shift alone", {down(vk::SHIFT)}, SHIFT, ""},
        {"Ctrl alone", {down(vk::CONTROL)}, CTRL, ""},
        {"Alt alone", {sys_down(vk::ALT)}, ALT, ""},
        {"Caps Lock", {down(vk::CAPS_LOCK)}, NONE, ""},
    };
    // Each key is checked on its own, and a failure is labelled with the key's name.
    for (const Case& c : cases) EXPECT_EQ(translate(c.messages, c.mods), c.expected) << c.what;
}

// A key-down that asks for the next character to be dropped never costs a
// later key its character.
TEST(WindowKeys, NoCharacterIsLostAfterKeysWithoutOne) {
    start_editor();
    // Num Lock sends no character, yet the 'a' after it still comes through. Likewise Backspace's
    // 8 never arrives, and 'b' is not dropped in its place.
    EXPECT_EQ(translate({down(vk::NUM_LOCK), down('A'), chr('a')}, NONE), "308 97");
    EXPECT_EQ(translate({down(vk::BACKSPACE), down('B'), chr('b')}, NONE), "127 98");
}

// Keys typed through the window reach the editor as typed.
TEST(WindowKeys, TranslatedKeysEditText) {
    start_editor("abc");
    // End then 'd' gives "abcd". Backspace with its character 8 deletes once, giving "abc". Home
    // then 'x' gives "xabc".
    translate_key(KeyMessage::key_down, vk::END, NONE);
    translate_key(KeyMessage::character, 'd', NONE);
    translate_key(KeyMessage::key_down, vk::BACKSPACE, NONE);
    translate_key(KeyMessage::character, 8, NONE);
    translate_key(KeyMessage::key_down, vk::HOME, NONE);
    translate_key(KeyMessage::character, 'x', NONE);
    run_until_idle();
    EXPECT_EQ(buffer_text(), "xabc");
}

// A character past ASCII gives the code page 437 byte that shows it; one
// with no such byte is refused with one beep and queues nothing (its low
// byte would otherwise be a control code: U+2019 would yank). A surrogate
// pair is one character.
TEST(WindowKeys, CharactersPastAsciiGiveTheirCodePageByte) {
    // beeps is the number of refusals the messages should cause.
    struct CharCase {
        const char* what;
        std::vector<Msg> messages;
        KeyModifiers mods;
        const char* expected;
        int beeps;
    };
    // A mapped character gives its byte, for example U+00E9 gives 130. Each unmapped character, or
    // each surrogate pair, costs one beep and queues nothing. A lone high surrogate is refused
    // once, and the next character is then handled normally. Ctrl codes and DEL keep their codes,
    // and Alt refuses the same characters as an unmodified key.
    const CharCase cases[] = {
        {"e acute", {chr(0x00E9)}, NONE, "130", 0},
        {"u umlaut", {chr(0x00FC)}, NONE, "129", 0},
        {"pound sign", {chr(0x00A3)}, NONE, "156", 0},
        {"light shade", {chr(0x2591)}, NONE, "176", 0},
        {"double corner", {chr(0x2554)}, NONE, "201", 0},
        {"no-break space", {chr(0x00A0)}, NONE, "255", 0},
        {"C cedilla (byte 128)", {chr(0x00C7)}, SHIFT, "128", 0},
        {"right quotation mark", {chr(0x2019)}, NONE, "", 1},
        {"em dash", {chr(0x2014)}, NONE, "", 1},
        {"en dash", {chr(0x2013)}, NONE, "", 1},
        {"euro sign", {chr(0x20AC)}, NONE, "", 1},
        {"a CJK character", {chr(0x65E5)}, NONE, "", 1},
        {"a C1 control", {chr(0x0085)}, NONE, "", 1},
        {"the glyph of byte 1", {chr(0x263A)}, NONE, "", 1},
        {"the glyph of byte 127", {chr(0x2302)}, NONE, "", 1},
        {"an emoji (a surrogate pair)", {chr(0xD83D), chr(0xDE00)}, NONE, "", 1},
        {"two emoji", {chr(0xD83D), chr(0xDE00), chr(0xD83D), chr(0xDE01)}, NONE, "", 2},
        {"a lone high surrogate, then a", {chr(0xD83D), chr('a')}, NONE, "97", 1},
        {"a lone high surrogate, then e acute", {chr(0xD83D), chr(0xE9)}, NONE, "130", 1},
        {"a lone low surrogate", {chr(0xDE00)}, NONE, "", 1},
        {"a lone high surrogate before a pair",
         {chr(0xD83D), chr(0xD83D), chr(0xDE00)},
         NONE,
         "",
         2},
        {"a key between the halves", {chr(0xD83D), down('A'), chr('a')}, NONE, "97", 1},
        {"Alt+e acute", {sys_chr(0x00E9)}, ALT, "642", 0},
        {"Alt+right quotation mark", {sys_chr(0x2019)}, ALT, "", 1},
        {"Alt+emoji", {sys_chr(0xD83D), sys_chr(0xDE00)}, ALT, "", 1},
        {"Ctrl+Y keeps its code", {down('Y'), chr(25)}, CTRL, "25", 0},
        {"Ctrl+S keeps its code", {down('S'), chr(19)}, CTRL, "19", 0},
        {"DEL (Ctrl+Backspace's 127) keeps its code", {chr(127)}, CTRL, "127", 0},
    };
    // Each case restarts the editor and counts beeps from that point, so beeps from earlier cases
    // are not counted.
    for (const CharCase& c : cases) {
        start_editor();
        const int beeps = beep_count();
        EXPECT_EQ(translate(c.messages, c.mods), c.expected) << c.what;
        EXPECT_EQ(beep_count() - beeps, c.beeps) << c.what;
    }
}

// Typed through the window, a character with no form changes nothing and
// runs nothing: ’ would yank, — transpose, – start a search that takes the
// keys after it.
TEST(WindowKeys, CharactersWithoutAFormRunNoCommand) {
    start_editor("abc");
    // Killing "abc" leaves an empty buffer, so a stray yank would show up in the text.
    type_keys("C-k");
    run_until_idle();
    ASSERT_EQ(buffer_text(), "");
    const int beeps = beep_count();
    // Five single characters plus one surrogate pair (0xD83D then 0xDE00) give the six beeps
    // checked below.
    for (unsigned c : {0x2019u, 0x2014u, 0x2013u, 0x20ACu, 0x65E5u, 0xD83Du, 0xDE00u})
        translate_key(KeyMessage::character, c, NONE);
    // These give the bytes 0x82, 0x81, 0xB0 and 'x', the only text expected in the buffer.
    for (unsigned c : {0x00E9u, 0x00FCu, 0x2591u, unsigned('x')})
        translate_key(KeyMessage::character, c, NONE);
    run_until_idle();
    EXPECT_EQ(buffer_text(), "\x82\x81\xB0x");
    EXPECT_EQ(beep_count() - beeps, 6);
}
