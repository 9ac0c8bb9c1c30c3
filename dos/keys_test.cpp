// The key matrix: for each terminal type, the sequences its terminfo entry
// gives for each key (and the xterm forms tmux sends where the entry has
// none) go through a pseudo-terminal into ncurses and must come out as the
// DOS key codes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <term.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "dos/curses_screen.h"
#include "dos/key_decode.h"

namespace {

constexpr int NO_INPUT = -2;

// A curses screen of the given type on a fresh pseudo-terminal, set up as
// the front end sets up its own.
class PtyScreen {
public:
    explicit PtyScreen(const char* type) {
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        int slave = -1;
        if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0) return;
        fcntl(master_, F_SETFL, O_NONBLOCK);
        in_ = fdopen(slave, "r");
        out_ = fdopen(dup(slave), "w");
        screen_ = newterm(type, out_, in_);
        if (screen_ == nullptr) return;
        raw();
        noecho();
        nonl();
        set_escdelay(200);  // generous: a loaded machine may pass bytes on late
        window_ = newpad(25, 80);
        keypad(window_, TRUE);
        const char* codeset = std::setlocale(LC_CTYPE, nullptr);
        const bool utf8 =
            codeset != nullptr && std::string(codeset).find("UTF-8") != std::string::npos;
        key_decoder_setup(&decoder_, utf8);
        drain();
    }
    // The screen is ended but not deleted: delscreen would also free the
    // windows of the front end's own screen when a test of this process has
    // opened it.
    ~PtyScreen() {
        if (screen_ != nullptr) endwin();
        if (curses_screen.screen != nullptr) set_term(curses_screen.screen);
        if (master_ >= 0) close(master_);
    }
    bool ok() const { return window_ != nullptr; }

    // Sends bytes as the terminal would when a key is pressed.
    void press(const std::string& bytes) {
        drain();
        ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // The next key code (-1 for a key without one), or NO_INPUT.
    int next_key(int timeout_ms = 1000) {
        wtimeout(window_, timeout_ms);
        wint_t value = 0;
        const int status = wget_wch(window_, &value);
        if (status == ERR) return NO_INPUT;
        return decode_input(decoder_, status, value);
    }

private:
    // What curses writes to the terminal is of no interest here; keep the
    // pseudo-terminal from filling up.
    void drain() {
        char buffer[4096];
        while (read(master_, buffer, sizeof buffer) > 0) {
        }
    }

    int master_ = -1;
    std::FILE* in_ = nullptr;
    std::FILE* out_ = nullptr;
    SCREEN* screen_ = nullptr;
    WINDOW* window_ = nullptr;
    KeyDecoder decoder_;
};

struct CapKey {
    std::string cap;
    int key;  // -1: the key has no code and is skipped
};

std::vector<CapKey> terminfo_keys() {
    std::vector<CapKey> keys = {
        {"khome", 256}, {"kcud1", 257}, {"kcuu1", 258}, {"kcub1", 259}, {"kcuf1", 260},
        {"kpp", 261},   {"knp", 262},   {"kend", 263},  {"kdch1", 264}, {"kich1", 265},
        {"kLFT5", 266}, {"kRIT5", 267}, {"kPRV5", 268}, {"kNXT5", 269}, {"kHOM5", 270},
        {"kEND5", 271}, {"ka1", 256},   {"ka3", 261},   {"kc1", 263},   {"kc3", 262},
        {"kbs", 127},   {"kent", 13},   {"kcbt", -1},   {"kf11", -1},   {"kf12", -1},
    };
    // F1-F10 plain, with Shift, Control and Alt, as terminfo numbers them.
    const struct {
        int first_f;
        int first_key;
    } banks[] = {{1, 272}, {13, 282}, {25, 292}, {49, KEY_META + 272}};
    for (const auto& bank : banks) {
        for (int n = 0; n < 10; ++n)
            keys.push_back({"kf" + std::to_string(bank.first_f + n), bank.first_key + n});
    }
    return keys;
}

// The forms xterm and tmux send whatever the terminfo entry says.
const std::vector<std::pair<std::string, int>> xterm_forms = {
    {"\033[1;5D", 266},
    {"\033[1;5C", 267},
    {"\033[5;5~", 268},
    {"\033[6;5~", 269},
    {"\033[1;5H", 270},
    {"\033[1;5F", 271},
    {"\033[1;2P", 282},
    {"\033[1;2S", 285},
    {"\033[15;2~", 286},
    {"\033[21;2~", 291},
    {"\033[1;5Q", 293},
    {"\033[17;5~", 297},
    {"\033[21;5~", 301},
    {"\033[1;3P", KEY_META + 272},
    {"\033[21;3~", KEY_META + 281},
};

// Plain bytes: control keys stay themselves (raw mode, no flow control).
const std::vector<std::pair<std::string, int>> plain_bytes = {
    {"\x03", 3},   {"\x13", 19}, {"\x11", 17}, {"\x1a", 26}, {"\x1c", 28}, {"\x08", 8},
    {"\x7f", 127}, {"\r", 13},   {"\x00", 0},  {"a", 'a'},   {"~", '~'},
};

class KeyMatrix : public ::testing::TestWithParam<const char*> {};

TEST_P(KeyMatrix, EveryKeyOfTheTerminalGivesItsCode) {
    PtyScreen terminal(GetParam());
    if (!terminal.ok()) GTEST_SKIP() << "no terminfo entry for " << GetParam();
    int checked = 0;
    for (const CapKey& k : terminfo_keys()) {
        const char* sequence = tigetstr(k.cap.c_str());
        if (sequence == nullptr || sequence == reinterpret_cast<char*>(-1)) continue;
        terminal.press(sequence);
        EXPECT_EQ(terminal.next_key(), k.key) << GetParam() << " " << k.cap;
        EXPECT_EQ(terminal.next_key(0), NO_INPUT)
            << GetParam() << " " << k.cap << " left bytes behind";
        ++checked;
    }
    // Cursor keys, the editing block, F1-F10 and Backspace at the least.
    EXPECT_GE(checked, 21) << GetParam();

    for (const auto& [sequence, key] : xterm_forms) {
        terminal.press(sequence);
        EXPECT_EQ(terminal.next_key(), key) << GetParam() << " xterm form of key " << key;
        EXPECT_EQ(terminal.next_key(0), NO_INPUT) << GetParam() << " key " << key;
    }
    for (const auto& [bytes, key] : plain_bytes) {
        terminal.press(bytes.empty() ? std::string(1, '\0') : bytes);
        EXPECT_EQ(terminal.next_key(), key) << GetParam() << " byte " << key;
    }
}

TEST_P(KeyMatrix, EscapeIsAKeyOfItsOwn) {
    PtyScreen terminal(GetParam());
    if (!terminal.ok()) GTEST_SKIP() << "no terminfo entry for " << GetParam();
    terminal.press("\033");
    EXPECT_EQ(terminal.next_key(), 27);
    EXPECT_EQ(terminal.next_key(0), NO_INPUT);
    // Alt-x as terminals send it: two keys, which the core's maps combine.
    terminal.press("\033x");
    EXPECT_EQ(terminal.next_key(), 27);
    EXPECT_EQ(terminal.next_key(), 'x');
    terminal.press("\033\033");
    EXPECT_EQ(terminal.next_key(), 27);
    EXPECT_EQ(terminal.next_key(), 27);
}

INSTANTIATE_TEST_SUITE_P(Terminals, KeyMatrix,
                         ::testing::Values("xterm-256color", "tmux-256color", "screen"));

TEST(KeyDecoding, ControlHStaysControlHWhereBackspaceSendsIt) {
    PtyScreen terminal("vt100");  // kbs=^H
    if (!terminal.ok()) GTEST_SKIP() << "no terminfo entry for vt100";
    ASSERT_STREQ(tigetstr("kbs"), "\b");
    terminal.press("\b");
    EXPECT_EQ(terminal.next_key(), 8);
    terminal.press(tigetstr("kcub1"));
    EXPECT_EQ(terminal.next_key(), 259);
}

TEST(KeyDecoding, TypedCharactersBecomeTheBytesThatShowThem) {
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
    PtyScreen terminal("xterm-256color");
    ASSERT_TRUE(terminal.ok());
    const std::pair<std::string, int> cases[] = {
        {"\u00e9", 0x82}, {"\u00df", 0xE1}, {"\u2591", 0xB0},
        {"\u00a0", 0xFF}, {"\u20ac", -1},  // the euro sign has no byte on a PC screen
    };
    for (const auto& [text, key] : cases) {
        terminal.press(text);
        EXPECT_EQ(terminal.next_key(), key) << text;
    }
    std::setlocale(LC_ALL, previous.c_str());
}

}  // namespace
