// The settings file's values: defaults, the rows and columns that would
// leave no text area, colours as "%lu" writes them, and what saving writes;
// and the font and colour commands reached by each of their names.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/harness.h"
#include "win/core/settings_values.h"
#include "win/tests/support/test_dialogs.h"

namespace {

// Keys absent from the map read as empty text.
std::map<std::string, std::string> file;  // the [morvax] section
std::vector<std::string> written;         // "key=value" in the order written
std::string refused_key;                  // a key whose write fails

// snprintf cuts the value to size, terminator included. An absent key and an empty value give the
// same empty text.
void read_file(const char* key, char* out, int size) {
    const auto it = file.find(key);
    snprintf(out, size_t(size), "%s", it == file.end() ? "" : it->second.c_str());
}

// A refused key returns false before anything is recorded, so written lists only the writes that
// succeeded.
bool write_file(const char* key, const char* value) {
    if (key == refused_key) return false;
    written.push_back(std::string(key) + "=" + value);
    file[key] = value;
    return true;
}

// Preloaded by read_all, so a result shows whether the file replaced a colour or the preloaded one
// was kept.
constexpr uint32_t SYSTEM_TEXT = 0x000000, SYSTEM_WINDOW = 0xFFFFFF, SYSTEM_TOUCHED = 0x800000;

// The font is read with the caller's height as its default. The window is then read with defaults
// of 80 columns and 25 rows.
Settings read_all(int height = 14) {
    Settings s = {};
    s.text_color = SYSTEM_TEXT;
    s.window_color = SYSTEM_WINDOW;
    s.touched_color = SYSTEM_TOUCHED;
    settings_read_font(read_file, height, &s);
    settings_read_window(read_file, 80, 25, &s);
    return s;
}

class SettingsFile : public ::testing::Test {
protected:
    // The map, the write log and the refused key are shared by all tests here, so each test starts
    // with them empty.
    void SetUp() override {
        file.clear();
        written.clear();
        refused_key.clear();
    }
};

}  // namespace

TEST_F(SettingsFile, NoFileGivesTheDefaults) {
    const Settings s = read_all(14);
    EXPECT_STREQ(s.face, "terminal");
    EXPECT_EQ(s.weight, 432);
    EXPECT_EQ(s.height, 14);
    EXPECT_EQ(s.pitch, 1);
    EXPECT_EQ(s.slant, 0);
    EXPECT_TRUE(s.new_user);
    EXPECT_EQ(s.x, 0);
    EXPECT_EQ(s.y, 0);
    EXPECT_EQ(s.cols, 80);
    EXPECT_EQ(s.rows, 25);
    EXPECT_EQ(s.text_color, SYSTEM_TEXT);
    EXPECT_EQ(s.window_color, SYSTEM_WINDOW);
    EXPECT_EQ(s.touched_color, SYSTEM_TOUCHED);
    EXPECT_EQ(read_all(20).height, 20) << "the height default is the caller's";
}

TEST_F(SettingsFile, ValuesFromTheFile) {
    file = {{"name", "Courier"}, {"weight", "700"}, {"height", "-16"}, {"pitch", "49"},
            {"slant", "1"},      {"newuser", "0"},  {"x", "-4"},       {"y", "30"},
            {"rows", "40"},      {"cols", "100"}};
    const Settings s = read_all();
    EXPECT_STREQ(s.face, "Courier");
    EXPECT_EQ(s.weight, 700);
    EXPECT_EQ(s.height, -16) << "a logical-font height may be negative";
    EXPECT_EQ(s.pitch, 49);
    EXPECT_EQ(s.slant, 1);
    EXPECT_FALSE(s.new_user);
    EXPECT_EQ(s.x, -4);
    EXPECT_EQ(s.y, 30);
    EXPECT_EQ(s.rows, 40);
    EXPECT_EQ(s.cols, 100);
}

TEST_F(SettingsFile, FaceNameKeepsAtMost31Characters) {
    file["name"] = std::string(40, 'f');
    // Forty characters in the file give only the first 31.
    EXPECT_EQ(std::string(read_all().face), std::string(31, 'f'));
}

// Rows or columns of 0 or less would leave a window with no text area; the
// file is not trusted, so past what the screen holds they give its limit,
// not an overflowing window.
TEST_F(SettingsFile, RowsAndColumnsOutOfRangeGiveTheDefaultsOrTheLimit) {
    struct Case {
        const char* rows;
        const char* cols;
        int want_rows, want_cols;
    };
    // Zero, negative, empty or non-numeric values give 25 and 80. Values above 300 rows or 200
    // columns give those limits. The overflowing rows text, and the minimum int for columns, give
    // the defaults rather than a limit.
    const Case cases[] = {
        {"0", "0", 25, 80},
        {"-3", "120", 25, 120},
        {"30", "-1", 30, 80},
        {"1", "1", 1, 1},
        {"", "", 25, 80},
        {"many", "x", 25, 80},
        {"2147483647", "2147483647", 300, 200},
        {"301", "201", 300, 200},
        {"300", "200", 300, 200},
        {"99999999999999999999", "-2147483648", 25, 80},
    };
    for (const Case& c : cases) {
        file["rows"] = c.rows;
        file["cols"] = c.cols;
        const Settings s = read_all();
        EXPECT_EQ(s.rows, c.want_rows) << "rows=" << c.rows;
        EXPECT_EQ(s.cols, c.want_cols) << "cols=" << c.cols;
    }
}

// A colour is an RGB value written with "%lu"; anything else keeps the
// system's colour.
TEST_F(SettingsFile, ColourParsing) {
    struct Case {
        const char* text;
        bool taken;
        uint32_t value;
    };
    // Values from 0 to 16777215 (0xFFFFFF) are taken. Leading blanks are skipped and text after
    // the number is ignored. A negative value, anything above 0xFFFFFF, or an overflowing value is
    // refused.
    const Case cases[] = {
        {"0", true, 0},
        {"255", true, 0xFF},
        {"16777215", true, 0xFFFFFF},
        {"  65280", true, 0xFF00},
        {"128 trailing", true, 128},
        {"", false, 0},
        {"blue", false, 0},
        {"-1", false, 0},
        {"16777216", false, 0},
        {"4294967295", false, 0},
        {"99999999999999999999999", false, 0},
    };
    for (const Case& c : cases) {
        // Seeded with 0x123456, so a refused parse can be shown to leave the value untouched.
        uint32_t value = 0x123456;
        EXPECT_EQ(settings_parse_color(c.text, &value), c.taken) << '"' << c.text << '"';
        EXPECT_EQ(value, c.taken ? c.value : 0x123456u) << '"' << c.text << '"';
        // All three colour keys follow the same rule as the parser.
        file = {{"text", c.text}, {"window", c.text}, {"touched", c.text}};
        const Settings s = read_all();
        EXPECT_EQ(s.text_color, c.taken ? c.value : SYSTEM_TEXT) << c.text;
        EXPECT_EQ(s.window_color, c.taken ? c.value : SYSTEM_WINDOW) << c.text;
        EXPECT_EQ(s.touched_color, c.taken ? c.value : SYSTEM_TOUCHED) << c.text;
    }
}

// A place from the file is moved onto the desktop: the whole window when it
// fits, else its top-left corner (and so its caption).
TEST(SettingsPlace, APlaceOffEveryScreenComesBackOnTheDesktop) {
    const SettingsArea desk = {0, 0, 1280, 1024};
    // Areas are read as left, top, right and bottom. With a 660 by 420 window, the largest place
    // on the desktop is 1280 - 660 = 620 by 1024 - 420 = 604. On the second screen, y is held to
    // 880 - 420 = 460.
    const SettingsArea second = {-1920, -200, 0, 880};  // a screen left of the first
    const struct {
        SettingsArea area;
        int x, y, width, height;
        int want_x, want_y;
    } cases[] = {
        {desk, 20, 40, 660, 420, 20, 40},
        {desk, 99999999, 99999999, 660, 420, 620, 604},
        {desk, -99999999, -99999999, 660, 420, 0, 0},
        {desk, 99999999, -99999999, 660, 420, 620, 0},
        {desk, 2147483647, 2147483647, 660, 420, 620, 604},
        {desk, -2147483647 - 1, 5, 660, 420, 0, 5},
        {desk, 1000, 900, 660, 420, 620, 604},
        {desk, 300, 300, 2000, 1500, 0, 0},
        {second, -99999999, 99999999, 660, 420, -1920, 460},
        {second, -1000, 100, 660, 420, -1000, 100},
    };
    for (const auto& c : cases) {
        int x = c.x, y = c.y;
        settings_place_in(c.area, c.width, c.height, &x, &y);
        EXPECT_EQ(x, c.want_x) << c.x << "," << c.y;
        EXPECT_EQ(y, c.want_y) << c.x << "," << c.y;
    }
}

// A font height is kept only while 25 rows of 80 columns of its cells fit.
TEST(SettingsPlace, FontHeightsThatLeaveNoRoomForTheGrid) {
    const int room_w = 1270, room_h = 990;  // a 1280 x 1024 screen less the frame
    const struct {
        int height;
        bool may_fit;
    } heights[] = {
        {14, true},     {-16, true},         {0, true},
        {39, true},     {40, false},         {1000, false},
        {-1000, false}, {2147483647, false}, {-2147483647 - 1, false},
    };
    for (const auto& h : heights)
        EXPECT_EQ(settings_height_may_fit(h.height, room_h), h.may_fit) << h.height;
    // 80 columns of width 15 take exactly 1200, which fits; width 16 needs 1280. 25 rows of height
    // 40 need 1000, more than the 990 available.
    EXPECT_TRUE(settings_cells_fit(8, 16, room_w, room_h));
    EXPECT_TRUE(settings_cells_fit(15, 39, 1200, 975));
    EXPECT_FALSE(settings_cells_fit(16, 39, 1200, 975)) << "80 columns too wide";
    EXPECT_FALSE(settings_cells_fit(8, 40, room_w, room_h)) << "25 rows too tall";
    EXPECT_FALSE(settings_cells_fit(2147483647, 2147483647, room_w, room_h));
}

TEST_F(SettingsFile, SavingWithThePlaceWritesEverythingBackAsRead) {
    Settings s = read_all();
    snprintf(s.face, sizeof s.face, "%s", "Fixedsys");
    s.height = -12;
    s.text_color = 0x00FF00;
    s.window_color = 0x102030;
    s.touched_color = 0xFFFFFF;
    s.x = 10;
    s.y = 20;
    s.rows = 30;
    s.cols = 90;
    EXPECT_STREQ(settings_write(write_file, s, true), "Current font & window settings saved");
    // Keys are written in this order. Colours go out in decimal: 0x00FF00 is 65280, 0x102030 is
    // 1056816 and 0xFFFFFF is 16777215.
    const std::vector<std::string> want = {
        "name=Fixedsys",  "weight=432",       "height=-12", "pitch=1", "slant=0", "text=65280",
        "window=1056816", "touched=16777215", "x=10",       "y=20",    "rows=30", "cols=90"};
    EXPECT_EQ(written, want);
    // newuser is not among the written keys, so the test sets it before reading back.
    file["newuser"] = "0";
    const Settings back = read_all();
    EXPECT_STREQ(back.face, "Fixedsys");
    EXPECT_EQ(back.height, -12);
    EXPECT_EQ(back.text_color, 0x00FF00u);
    EXPECT_EQ(back.window_color, 0x102030u);
    EXPECT_EQ(back.touched_color, 0xFFFFFFu);
    EXPECT_EQ(back.x, 10);
    EXPECT_EQ(back.rows, 30);
    EXPECT_EQ(back.cols, 90);
}

// Minimised or maximised, the window's place is not worth keeping.
TEST_F(SettingsFile, SavingWithoutThePlaceWritesFontAndColoursOnly) {
    Settings s = read_all();
    EXPECT_STREQ(settings_write(write_file, s, false), "Current font & colors saved.");
    ASSERT_EQ(written.size(), 8u);
    // Font and colours make 8 keys, the last being the preloaded 0x800000, which is 8388608.
    EXPECT_EQ(written.back(), "touched=8388608");
    EXPECT_EQ(file.count("x") + file.count("rows") + file.count("cols"), 0u);
}

TEST_F(SettingsFile, AFailedWriteIsNotReportedAsSaved) {
    // The first key, a colour in the middle and the last key are each refused in turn. Each
    // failure alone turns the message into the failure one.
    for (const char* key : {"name", "touched", "cols"}) {
        refused_key = key;
        EXPECT_STREQ(settings_write(write_file, read_all(), true),
                     "Can't write morvax.ini: settings not saved.")
            << key;
    }
}

// Each command opens its dialog, by either of its names, and succeeds.
TEST(FontColourCommands, EachNameOpensItsDialog) {
    // Each colour kind opens the same colour dialog with its own number, and a command and its
    // second name share it.
    const std::pair<const char*, const char*> cases[] = {
        {"set-font", "font"},           {"set-text-color", "color 200"},
        {"set-fg-color", "color 200"},  {"set-window-color", "color 210"},
        {"set-bg-color", "color 210"},  {"set-touched-text-color", "color 220"},
        {"set-fg2-color", "color 220"},
    };
    for (const auto& [name, dialog] : cases) {
        // Started afresh and reset for each name, so the recorded calls hold only this command's
        // dialog.
        start_editor("text");
        test_dialogs::reset();
        type_command(name);
        run_until_idle();
        EXPECT_EQ(test_dialogs::calls(), std::vector<std::string>{dialog}) << name;
        EXPECT_EQ(beep_count(), 0) << name;
    }
}
