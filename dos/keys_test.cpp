// The key matrix: for each terminal type, the strings its terminfo entry
// gives for each key (and the xterm forms tmux sends where the entry has
// none) must decode to the DOS key codes, whole, however the bytes are cut
// up on the way; a lone ESC, ESC-prefixed (Meta) keys and strings no key
// uses come out as the bytes they are.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "dos/key_decode.h"

// term.h defines short names (lines, columns, ...) as macros: it comes last.
#include <term.h>

namespace {

// The key table of a terminal type, as the front end builds its own.
struct TypeTable {
    bool ok = false;
    KeyTable table;
};
TypeTable table_for(const char* type, bool utf8 = false) {
    TypeTable t;
    const int fd = open("/dev/null", O_WRONLY);
    int status = 0;
    t.ok = setupterm(type, fd, &status) == 0;
    close(fd);
    if (t.ok) key_table_load(&t.table, utf8);
    return t;
}

struct Decoded {
    int key;
    int length;
};

// The keys at the front of the bytes, in order, as the reader would take
// them with no more bytes to come.
std::vector<int> keys_of(const KeyTable& table, const std::string& bytes) {
    std::vector<int> keys;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    int at = 0;
    const int count = int(bytes.size());
    while (at < count) {
        KeyRead got = key_decode(table, data + at, count - at, false);
        if (got.length == 0) got = key_decode(table, data + at, count - at, true);
        if (got.length <= 0) break;  // never: would loop
        keys.push_back(got.key);
        at += got.length;
    }
    return keys;
}

const char* cap_string(const char* cap) {
    const char* value = tigetstr(cap);
    if (value == nullptr || value == reinterpret_cast<char*>(-1) || value[0] == '\0')
        return nullptr;
    return value;
}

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
        {"kUP3", -1},   {"kDC5", -1},   {"kri", -1},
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
    {"\033[A", 258},
    {"\033[H", 256},
    {"\033[F", 263},
};

// Plain bytes: control keys stay themselves (raw mode, no flow control).
const std::vector<std::pair<std::string, int>> plain_bytes = {
    {"\x03", 3},  {"\x13", 19}, {"\x11", 17},  {"\x1a", 26},
    {"\x1c", 28}, {"\x08", 8},  {"\x7f", 127}, {"\r", 13},
    {"a", 'a'},   {"~", '~'},   {"[", '['},    {"O", 'O'},
    {" ", ' '},   {"\t", 9},    {"\n", 10},    {std::string(1, '\0'), 0},
};

class KeyMatrix : public ::testing::TestWithParam<const char*> {};

TEST_P(KeyMatrix, EveryKeyOfTheTerminalGivesItsCodeWhole) {
    const TypeTable t = table_for(GetParam());
    if (!t.ok) GTEST_SKIP() << "no terminfo entry for " << GetParam();
    int checked = 0;
    for (const CapKey& k : terminfo_keys()) {
        const char* sequence = cap_string(k.cap.c_str());
        if (sequence == nullptr) continue;
        EXPECT_EQ(keys_of(t.table, sequence), std::vector<int>{k.key})
            << GetParam() << " " << k.cap;
        ++checked;
    }
    // Cursor keys, the editing block, F1-F10 and Backspace at the least.
    EXPECT_GE(checked, 21) << GetParam();
    for (const auto& [sequence, key] : xterm_forms) {
        EXPECT_EQ(keys_of(t.table, sequence), std::vector<int>{key})
            << GetParam() << " xterm form of key " << key;
    }
    for (const auto& [bytes, key] : plain_bytes) {
        EXPECT_EQ(keys_of(t.table, bytes), std::vector<int>{key}) << GetParam() << " byte " << key;
    }
}

// The bytes of a key string may come in more than one read: every proper
// prefix asks for more, and once the rest comes the key is whole.
TEST_P(KeyMatrix, ASplitKeyStringWaitsForItsRest) {
    const TypeTable t = table_for(GetParam());
    if (!t.ok) GTEST_SKIP() << "no terminfo entry for " << GetParam();
    for (const char* cap : {"kcuu1", "kf1", "kf5", "kdch1", "knp"}) {
        const char* sequence = cap_string(cap);
        if (sequence == nullptr) continue;
        const std::string whole = sequence;
        const auto* data = reinterpret_cast<const unsigned char*>(whole.data());
        for (int cut = 1; cut < int(whole.size()); ++cut) {
            const KeyRead got = key_decode(t.table, data, cut, false);
            EXPECT_EQ(got.length, 0) << GetParam() << " " << cap << " cut at " << cut;
        }
        const KeyRead got = key_decode(t.table, data, int(whole.size()), false);
        EXPECT_EQ(got.length, int(whole.size())) << GetParam() << " " << cap;
    }
    // Two keys in one read come out one by one.
    const std::string two = std::string(cap_string("kcuu1")) + cap_string("kcud1") + "x";
    EXPECT_EQ(keys_of(t.table, two), (std::vector<int>{258, 257, 'x'})) << GetParam();
}

// After the escape delay the start of a key string is what was typed: ESC
// alone, then the bytes after it. ESC then a character is two keys (Meta,
// which the core's maps combine); strings no key uses are their bytes.
TEST_P(KeyMatrix, EscapeMetaAndUnknownStrings) {
    const TypeTable t = table_for(GetParam());
    if (!t.ok) GTEST_SKIP() << "no terminfo entry for " << GetParam();
    const struct {
        const char* bytes;
        std::vector<int> keys;
    } cases[] = {
        {"\033", {27}},
        {"\033[", {27, '['}},
        {"\033O", {27, 'O'}},
        {"\033x", {27, 'x'}},
        {"\033\033", {27, 27}},
        {"\033F", {27, 'F'}},
        {"\033[99~", {27, '[', '9', '9', '~'}},
        {"\033[1;9X", {27, '[', '1', ';', '9', 'X'}},
        {"\033[Z", {-1}},  // Shift-Tab: known, no code, read whole and skipped
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keys_of(t.table, c.bytes), c.keys) << GetParam() << " " << c.bytes + 1;
    }
    // A lone ESC waits (it may be a key string's start) until the delay runs
    // out; ESC and a character no key string has after ESC is told at once.
    const auto* esc = reinterpret_cast<const unsigned char*>("\033");
    EXPECT_EQ(key_decode(t.table, esc, 1, false).length, 0);
    EXPECT_EQ(key_decode(t.table, esc, 1, true).key, 27);
    const auto* meta = reinterpret_cast<const unsigned char*>("\033x");
    const KeyRead got = key_decode(t.table, meta, 2, false);
    EXPECT_EQ(got.key, 27);
    EXPECT_EQ(got.length, 1);
}

INSTANTIATE_TEST_SUITE_P(Terminals, KeyMatrix,
                         ::testing::Values("xterm-256color", "tmux-256color", "screen"));

TEST(KeyDecoding, ControlHStaysControlHWhereBackspaceSendsIt) {
    const TypeTable t = table_for("vt100");  // kbs=^H
    if (!t.ok) GTEST_SKIP() << "no terminfo entry for vt100";
    ASSERT_STREQ(tigetstr("kbs"), "\b");
    EXPECT_EQ(keys_of(t.table, "\b"), std::vector<int>{8});
    EXPECT_EQ(keys_of(t.table, cap_string("kcub1")), std::vector<int>{259});
}

TEST(KeyDecoding, TypedCharactersBecomeTheBytesThatShowThem) {
    const TypeTable t = table_for("xterm-256color", true);
    ASSERT_TRUE(t.ok);
    const std::pair<std::string, int> cases[] = {
        {"\u00e9", 0x82}, {"\u00df", 0xE1}, {"\u2591", 0xB0},
        {"\u00a0", 0xFF}, {"\u20ac", -1},  // the euro sign has no byte on a PC screen
        {"\xff", -1},                      // no character at all
    };
    for (const auto& [text, key] : cases) {
        EXPECT_EQ(keys_of(t.table, text), std::vector<int>{key}) << text;
    }
    // A character cut between two reads waits for its last byte.
    const auto* e_acute = reinterpret_cast<const unsigned char*>("\u00e9");
    EXPECT_EQ(key_decode(t.table, e_acute, 1, false).length, 0);
    EXPECT_EQ(key_decode(t.table, e_acute, 2, false).key, 0x82);
}

}  // namespace
