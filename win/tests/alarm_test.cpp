// Alarms on the in-memory window with the test's clock: the alarm text,
// when an alarm falls due (once, no wildcard for the minute), the popup
// started directly by its full path, the alarms command's four actions and
// the alarm file, at start-up and on request.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/command/dispatch.h"
#include "core/command/echo.h"
#include "core/display/terminal.h"
#include "core/files/file_names.h"
#include "core/text/buffers.h"
#include "core/text/records.h"
#include "tests/support/harness.h"
#include "tests/support/temp_dir.h"
#include "win/core/alarm_list.h"
#include "win/core/alarms.h"
#include "win/core/run_program.h"
#include "win/tests/support/run_double.h"
#include "win/tests/support/test_surface.h"

namespace {

// Wednesday 13 December, 11:20.
constexpr LocalTime NOW{2026, 11, 13, 11, 20, 0};

// Builds a time in the test's year from a calendar month 1-12, stored 0-based as in NOW: at(12,
// 13, 12, 0) gives month 11, day 13, 12:00.
LocalTime at(int month, int day, int hour, int minute) {
    return {2026, int16_t(month - 1), int16_t(day), int16_t(hour), int16_t(minute), 0};
}

// Walks alarm_list through each next link; an empty list gives 0.
int alarm_count() {
    int n = 0;
    for (const Alarm* a = alarm_list; a; a = a->next) ++n;
    return n;
}

// Types the alarms command, answers its prompts with the replies in order, then runs everything
// queued before the test looks.
void reply_to_alarms(const std::vector<std::string>& replies) {
    type_command("alarms");
    for (const std::string& r : replies) type_reply(r);
    run_until_idle();
}

// The host path of a file in the directory HOME names; the start-up tests write morvax.alr there.
std::string home_host_path(const std::string& name) {
    return std::string(std::getenv("HOME")) + "/" + name;
}

}  // namespace

TEST(AlarmText, FieldsWildcardsAndErrors) {
    struct Case {
        const char* text;
        const char* error;             // the field named, or null
        int month, day, hour, minute;  // month 0-11 or 99
        const char* message;
    } cases[] = {
        {"99 99 99 00 lunch", nullptr, 99, 99, 99, 0, "lunch"},
        {"12 25 08 30 x", nullptr, 11, 25, 8, 30, "x"},
        {"1 31 1 1 x", nullptr, 0, 31, 1, 1, "x"},
        {" \t1\t2  3 4 two  words\tand a tab", nullptr, 0, 2, 3, 4, "two  words\tand a tab"},
        {"1 2 3 4", nullptr, 0, 2, 3, 4, "[no message]"},
        {"1x 2y 3z 4w rest", nullptr, 0, 2, 3, 4, "rest"},
        // A field that is not a number, or missing, makes no alarm: taking
        // the time now's value would make one due at once.
        {"x 2 3 4 m", "month", 0, 0, 0, 0, nullptr},
        {"1 2 z 4 m", "hour", 0, 0, 0, 0, nullptr},
        {"1 2 3 four", "minute", 0, 0, 0, 0, nullptr},
        {"this is garbage text", "month", 0, 0, 0, 0, nullptr},
        {"12 25", "hour", 0, 0, 0, 0, nullptr},
        {"1,2,3,4 commas", "day", 0, 0, 0, 0, nullptr},
        {"- 1 1 1 sign alone", "month", 0, 0, 0, 0, nullptr},
        {"\x7f\xff\xfe\xb0 1 2 3 binary", "month", 0, 0, 0, 0, nullptr},
        {"13 1 1 1 x", "month", 0, 0, 0, 0, nullptr},
        {"0 1 1 1 x", "month", 0, 0, 0, 0, nullptr},
        {"100 1 1 1 x", "month", 0, 0, 0, 0, nullptr},
        {"1 32 1 1 x", "day", 0, 0, 0, 0, nullptr},
        {"1 1 24 0 x", "hour", 0, 0, 0, 0, nullptr},
        {"1 1 1 99 x", "minute", 0, 0, 0, 0, nullptr},
        {"99 99 99 99 every minute", "minute", 0, 0, 0, 0, nullptr},
        {"1 1 1 60 x", "minute", 0, 0, 0, 0, nullptr},
        {"-1 1 1 1 x", "month", 0, 0, 0, 0, nullptr},
        {"1 1 1 99999999999999 x", "minute", 0, 0, 0, 0, nullptr},
    };
    // Each case starts a fresh editor, so the list checks below see only the alarm this case
    // parses.
    for (const Case& c : cases) {
        start_editor();
        const Alarm* a = alarm_parse(c.text, NOW);
        // A rejected text returns null, names the first failing field with the text in brackets on
        // the echo line, and adds nothing: for "12 25" month and day parse and the error names
        // hour.
        if (c.error) {
            EXPECT_EQ(a, nullptr) << c.text;
            EXPECT_EQ(echo_line(), std::string("Error in alarm ") + c.error + " [" + c.text + "]");
            EXPECT_EQ(alarm_list, nullptr);
            continue;
        }
        // An accepted text becomes the head of the list, with its month stored 0-based or kept as
        // 99, and it has not fired.
        ASSERT_NE(a, nullptr) << c.text;
        EXPECT_EQ(alarm_list, a);
        EXPECT_EQ(a->when.month, c.month) << c.text;
        EXPECT_EQ(a->when.day, c.day) << c.text;
        EXPECT_EQ(a->when.hour, c.hour) << c.text;
        EXPECT_EQ(a->when.minute, c.minute) << c.text;
        EXPECT_STREQ(a->message, c.message) << c.text;
        EXPECT_EQ(a->fired, 0);
    }
}

TEST(AlarmText, ListedLinesReadBackTheSame) {
    start_editor();
    const Alarm* a = alarm_parse("3 7 99 5 dentist at five past", NOW);
    ASSERT_NE(a, nullptr);
    // The listing form puts two spaces, then each field as two digits, all joined by tabs; parsing
    // it back gives the same line, and both parses stay on the list.
    EXPECT_EQ(alarm_line(*a), "  03\t07\t99\t05\tdentist at five past");
    const Alarm* b = alarm_parse(alarm_line(*a).c_str(), NOW);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(alarm_line(*b), alarm_line(*a));
    EXPECT_EQ(alarm_count(), 2);
}

TEST(AlarmDue, WildcardsMatchAnyValueButTheMinute) {
    start_editor();
    struct Case {
        const char* text;
        LocalTime now;
        bool due;
    } cases[] = {
        {"99 99 99 00 lunch", at(12, 13, 11, 59), false},
        {"99 99 99 00 lunch", at(12, 13, 12, 0), true},
        {"99 99 99 00 lunch", at(3, 1, 0, 0), true},
        {"99 99 99 30 half", at(12, 13, 11, 30), true},
        {"99 99 99 30 half", at(12, 13, 11, 31), false},
        {"12 25 08 30 x", at(12, 25, 8, 30), true},
        {"12 25 08 30 x", at(12, 24, 8, 30), false},
        {"12 25 08 30 x", at(11, 25, 8, 30), false},
        {"12 25 08 30 x", at(12, 25, 9, 30), false},
        {"12 25 08 30 x", at(12, 25, 8, 31), false},
        {"99 25 99 00 x", at(7, 25, 17, 0), true},
    };
    // The cases share one editor, so the list grows with each; alarm_is_due is given each alarm
    // directly.
    for (const Case& c : cases) {
        const Alarm* a = alarm_parse(c.text, NOW);
        ASSERT_NE(a, nullptr);
        // For 99 99 99 00, 11:59 is not due and 12:00 is, on any date; a minute of 30 matches
        // 11:30 but not 11:31.
        EXPECT_EQ(alarm_is_due(*a, c.now), c.due)
            << c.text << " at " << c.now.month + 1 << "/" << c.now.day << " " << c.now.hour << ":"
            << c.now.minute;
    }
}

namespace {

struct AlarmFixture : ::testing::Test {
    TempDir dir{"alarm"};
    // The test program path is set into the temporary directory before the editor starts, so the
    // expected popup path below is built from dir.editor.
    void SetUp() override {
        test_program_path = dir.path("morvax.exe");
        start_editor_with_args({});
    }
    // Cleared so that tests outside this fixture do not use this directory.
    void TearDown() override { test_program_path.clear(); }
};

}  // namespace

// 99 99 99 00 lunch, added at 11:20, fires once at 12:00 and never again.
TEST_F(AlarmFixture, PopupStartsOnceByItsFullPathWithTheMessageVerbatim) {
    // The message holds shell-like characters; the expected command line below shows they pass
    // through as typed.
    ASSERT_NE(alarm_parse("99 99 99 00 lunch at noon & del *.*", NOW), nullptr);
    run_double::set_time(12, 13, 11, 59);
    alarm_check();
    EXPECT_TRUE(run_double::starts().empty());
    // 12:00 is due. The second check in the same minute, the check at 13:00 and the check at the
    // next day's 12:00 add no start, as the single start and fired of 1 below show.
    run_double::set_time(12, 13, 12, 0);
    alarm_check();
    alarm_check();
    run_double::set_time(12, 13, 13, 0);
    alarm_check();
    run_double::set_time(12, 14, 12, 0);
    alarm_check();
    ASSERT_EQ(run_double::starts().size(), 1u);
    const run_double::Start& s = run_double::starts()[0];
    // The popup is started by its full path beside the editor, and its command line is the program
    // name, a space and the message.
    EXPECT_EQ(s.application, dir.editor + "\\pelrin.exe");
    EXPECT_EQ(s.line, "pelrin lunch at noon & del *.*");
    EXPECT_EQ(s.show, RUN_SHOWN);
    EXPECT_EQ(alarm_list->fired, 1);
    EXPECT_TRUE(test_surface::alerts().empty());
}

// From the timer the popup's start asks for a redisplay only between
// commands: the named-command key would end a prompt being typed.
TEST_F(AlarmFixture, APopupStartedFromTheTimerLeavesAPromptAlone) {
    ASSERT_NE(alarm_parse("99 99 12 00 first", NOW), nullptr);
    ASSERT_NE(alarm_parse("99 99 12 01 second", NOW), nullptr);
    // While awaiting_command is false, a timer check types nothing into kbdinput. Once it is true,
    // the second popup's start queues keys. Both popups start either way.
    timer_context = true;
    awaiting_command = false;
    run_double::set_time(12, 13, 12, 0);
    alarm_check();
    EXPECT_EQ(kbd_count(), 0);
    awaiting_command = true;
    run_double::set_time(12, 13, 12, 1);
    alarm_check();
    EXPECT_GT(kbd_count(), 0);
    awaiting_command = false;
    timer_context = false;
    EXPECT_EQ(run_double::starts().size(), 2u);
}

TEST_F(AlarmFixture, AFailedPopupIsAlertedAndEndsThisCheck) {
    ASSERT_NE(alarm_parse("99 99 12 00 first", NOW), nullptr);
    ASSERT_NE(alarm_parse("99 99 12 00 second", NOW), nullptr);
    run_double::set_time(12, 13, 12, 0);
    // Error 2 makes the first start fail. Two alerts follow, the platform error and then the
    // alarm. The second alarm, due in the same minute, is not tried in this check.
    run_double::set_start_error(2);
    alarm_check();
    ASSERT_EQ(test_surface::alerts().size(), 2u);
    EXPECT_EQ(test_surface::alerts()[0], "WinExec error 2");
    EXPECT_EQ(test_surface::alerts()[1], "Alarm failed: first");
    EXPECT_EQ(run_double::starts().size(), 1u);
    EXPECT_EQ(alarm_list->fired, 1);
    EXPECT_EQ(alarm_list->next->fired, 0);
    // The next check, still within the minute, starts the second.
    run_double::set_start_error(0);
    alarm_check();
    ASSERT_EQ(run_double::starts().size(), 2u);
    EXPECT_EQ(run_double::starts()[1].line, "pelrin second");
}

TEST_F(AlarmFixture, AMessageOverThePlatformsLimitIsNotCutButFails) {
    // With "pelrin " in front, a message of RUN_LINE_MAX bytes makes a command line that is not
    // started: error 206 is alerted instead of a cut message.
    const std::string message(RUN_LINE_MAX, 'm');
    ASSERT_NE(alarm_parse(("99 99 12 00 " + message).c_str(), NOW), nullptr);
    run_double::set_time(12, 13, 12, 0);
    alarm_check();
    EXPECT_TRUE(run_double::starts().empty());
    ASSERT_EQ(test_surface::alerts().size(), 2u);
    EXPECT_EQ(test_surface::alerts()[0], "WinExec error 206");
    EXPECT_EQ(test_surface::alerts()[1].substr(0, 20), "Alarm failed: mmmmmm");
    // The longest message that fits is started whole.
    const std::string fits(RUN_LINE_MAX - 7, 'f');
    ASSERT_NE(alarm_parse(("99 99 12 00 " + fits).c_str(), NOW), nullptr);
    // Still 12:00: the failed alarm starts nothing again and only the new one starts.
    alarm_check();
    ASSERT_EQ(run_double::starts().size(), 1u);
    EXPECT_EQ(run_double::starts()[0].line, "pelrin " + fits);
}

TEST_F(AlarmFixture, AddAppendsALineToTheAlarmFilesBuffer) {
    run_double::set_time(12, 13, 11, 20);
    reply_to_alarms({"s"});  // the listing's window is the one the buffer takes
    // Trailing spaces are dropped. The alarm goes on the list and, in listing form, into
    // morvax.alr's buffer, which is marked changed.
    reply_to_alarms({"a", "99 99 12 00 lunch at noon   "});
    EXPECT_EQ(alarm_count(), 1);
    Buffer* bp = find_buffer("morvax.alr", false);
    ASSERT_NE(bp, nullptr);
    EXPECT_EQ(text_of(bp), "  99\t99\t12\t00\tlunch at noon");
    EXPECT_TRUE(bp->flags & BUF_CHANGED);
    // A backslash joins home_dir and the name unless home_dir already ends in one.
    EXPECT_EQ(
        std::string(bp->file_name),
        std::string(home_dir) + (std::string(home_dir).back() == '\\' ? "" : "\\") + "morvax.alr");
    EXPECT_EQ(window_count(), 2);
    EXPECT_NE(screen_dump().find("lunch at noon"), std::string::npos) << screen_dump();
    // Capital A adds as well, as a second line of the same buffer.
    reply_to_alarms({"A", "1 1 1 1 new year"});
    EXPECT_NE(screen_dump().find("new year"), std::string::npos) << screen_dump();
    EXPECT_EQ(text_of(bp), "  99\t99\t12\t00\tlunch at noon\n  01\t01\t01\t01\tnew year");
    // Saved, the buffer is an alarm file the next start reads.
    EXPECT_EQ(alarm_count(), 2);
}

TEST_F(AlarmFixture, AddIgnoresShortRepliesAndReportsBadOnes) {
    const int beeps = beep_count();
    // Four numbers followed only by spaces give no alarm and no error text, just one beep.
    reply_to_alarms({"a", "1 2 3 4     "});
    EXPECT_EQ(alarm_list, nullptr);
    EXPECT_EQ(echo_line().find("Error"), std::string::npos) << echo_line();
    EXPECT_EQ(beep_count(), beeps + 1);
    // A bad month is reported and creates neither the alarm nor the alarm file's buffer.
    reply_to_alarms({"a", "13 1 1 1 xmas"});
    EXPECT_EQ(echo_line(), "Error in alarm month [13 1 1 1 xmas]");
    EXPECT_EQ(alarm_list, nullptr);
    EXPECT_EQ(find_buffer("morvax.alr", false), nullptr);
    reply_to_alarms({"x"});
    // The bad month and the unknown action x add two beeps between them.
    EXPECT_EQ(beep_count(), beeps + 3);
}

TEST_F(AlarmFixture, CancelAndShow) {
    reply_to_alarms({"c"});
    // With no alarms, cancel only says so.
    EXPECT_EQ(echo_line(), "No alarms set.");
    reply_to_alarms({"s"});
    Buffer* listing = find_buffer("*alarms*", false);
    ASSERT_NE(listing, nullptr);
    // Even with no alarms the listing holds this heading, in a read-only buffer that is not marked
    // changed.
    const std::string heading =
        "Current alarms\n--------------\n  Mos\tDay\tHour\tMin\tMsg\n  ---\t---\t----\t---\t---";
    EXPECT_EQ(text_of(listing), heading);
    EXPECT_TRUE(listing->flags & BUF_READONLY);
    EXPECT_FALSE(listing->flags & BUF_CHANGED);

    alarm_parse("99 99 99 00 lunch", NOW);
    alarm_parse("12 25 08 30 presents", NOW);
    alarm_list->fired = 1;  // fired alarms are listed like the others
    reply_to_alarms({"s"});
    // One row per alarm, in list order, in listing form.
    EXPECT_EQ(text_of(listing), heading + "\n  99\t99\t99\t00\tlunch\n  12\t25\t08\t30\tpresents");
    // Showing again still leaves two windows.
    EXPECT_EQ(window_count(), 2);

    reply_to_alarms({"c"});
    // Cancelling empties the list and says so.
    EXPECT_EQ(echo_line(), "Alarms cleared.");
    EXPECT_EQ(alarm_list, nullptr);
}

namespace {

// A comment line, a line in listing form, four numbers with no message, a blank line and a spaced
// line, each ending in CR LF. Loading it gives only the lunch and presents alarms, as the tests
// below check.
constexpr char ALARM_FILE[] =
    "; alarms for the week\r\n"
    "  99\t99\t12\t00\tlunch\r\n"
    "1 2 3 4\r\n"
    "\r\n"
    "12 25 08 30 presents\r\n";

}  // namespace

TEST_F(AlarmFixture, LoadReadsTheFileLikeAnyText) {
    write_host_file(dir.host_path("week.alr"), ALARM_FILE);
    reply_to_alarms({"l", dir.path("week.alr")});
    ASSERT_EQ(alarm_count(), 2);
    EXPECT_STREQ(alarm_list->message, "lunch");  // no CR left of the line end
    EXPECT_STREQ(alarm_list->next->message, "presents");
    EXPECT_EQ(echo_line(), dir.path("week.alr") + " loaded.");
    // Shown in another window, where the user may edit it.
    EXPECT_EQ(window_count(), 2);
    // The loaded file's buffer is the current one.
    EXPECT_STREQ(current_buffer->name, "week.alr");
}

TEST_F(AlarmFixture, ABadLineStopsTheLoadKeepingTheAlarmsBeforeIt) {
    write_host_file(dir.host_path("bad.alr"),
                    "99 99 12 00 lunch\r\n13 01 01 01 bad month\r\n99 99 13 00 tea\r\n");
    // The load stops at the bad month line. The lunch alarm before it stays, tea after it is not
    // added, and the echo shows the failing line.
    reply_to_alarms({"l", dir.path("bad.alr")});
    EXPECT_EQ(alarm_count(), 1);
    EXPECT_EQ(echo_line(), "Alarm error [13 01 01 01 bad month]");
}

// Garbage text or a binary file in the alarm file starts no popup: the first
// line that is no alarm stops the load with the error.
TEST_F(AlarmFixture, GarbageAndBinaryLinesAreErrorsNeverAlarmsDueNow) {
    // Bytes of every value but LF, as the lines of a binary file hold them.
    std::string binary;
    for (int i = 0; i < 600; ++i) {
        // 600 bytes stepping by 37 modulo 256, with any LF turned into 1 so the binary part stays
        // one line.
        const int byte = (i * 37 + 11) % 256;
        binary += char(byte == '\n' ? 1 : byte);
    }
    const struct {
        const char* name;
        std::string text;
        std::string error_line;
    } files[] = {
        {"garbage.alr", "this is garbage text\r\n99 99 99 20 after it\r\n", "this is garbage text"},
        {"words.alr", "; a comment\r\nremember the milk at noon\r\n", "remember the milk at noon"},
        {"binary.alr", "\x7f\x01\x02ELF junk\xff\xfe\x03 1 2 3\r\n" + binary, ""},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        // Each file starts from an empty list and no recorded starts.
        alarm_list_reset();
        run_double::reset();
        write_host_file(dir.host_path(f.name), f.text);
        reply_to_alarms({"l", dir.path(f.name)});
        EXPECT_EQ(alarm_list, nullptr);
        EXPECT_EQ(echo_line().rfind("Alarm error [", 0), 0u) << echo_line();
        // Only the prefix is checked for the binary file, whose error line is left empty.
        if (!f.error_line.empty()) {
            EXPECT_EQ(echo_line(), "Alarm error [" + f.error_line + "]");
        }
        // At the time now and at any other minute, nothing is started.
        for (int minute : {int(NOW.minute), 0, 59}) {
            // The months of LocalTime are 0-based and run_double takes them 1-based, hence the +1.
            // Checks at the current minute, at :00 and at :59 would start any alarm the load had
            // added for those minutes.
            run_double::set_time(NOW.month + 1, NOW.day, NOW.hour, minute);
            alarm_check();
        }
        EXPECT_TRUE(run_double::starts().empty());
        type_keys("C-x 1");
        run_until_idle();
    }
}

TEST_F(AlarmFixture, LoadingOverAlarmsAsksWhetherToCancelThem) {
    write_host_file(dir.host_path("week.alr"), ALARM_FILE);
    alarm_parse("1 1 1 1 mine", NOW);
    type_command("alarms");
    type_reply("l");
    type_reply(dir.path("week.alr"));
    // Answering no keeps the existing alarm at the head and adds the file's two after it.
    type_keys("n o RET");
    run_until_idle();
    EXPECT_EQ(alarm_count(), 3);
    EXPECT_STREQ(alarm_list->message, "mine");
    type_command("alarms");
    type_reply("l");
    type_reply(dir.path("week.alr"));
    // Answering yes cancels the existing alarms first, so lunch heads the list.
    type_keys("y e s RET");
    run_until_idle();
    EXPECT_EQ(alarm_count(), 2);
    EXPECT_STREQ(alarm_list->message, "lunch");
}

TEST_F(AlarmFixture, AMissingFileFailsQuietly) {
    // No alarm is added and no loaded message appears.
    reply_to_alarms({"l", dir.path("none.alr")});
    EXPECT_EQ(alarm_list, nullptr);
    EXPECT_EQ(echo_line().find("loaded"), std::string::npos) << echo_line();
}

// At start-up morvax.alr in the home directory is read and nothing of the
// load stays on the screen; the list is never written back.
TEST(AlarmStartUp, TheHomeAlarmFileIsLoadedQuietly) {
    const std::string file = home_host_path("morvax.alr");
    write_host_file(file, ALARM_FILE);
    start_editor();
    EXPECT_EQ(alarm_count(), 2);
    // The file gets no window, and no buffer of its name is left.
    EXPECT_EQ(window_count(), 1);
    for (const Buffer* bp = buffer_list; bp; bp = bp->next) EXPECT_STRNE(bp->name, "morvax.alr");
    // The second echo captured at a pause carries the loaded message.
    ASSERT_EQ(test_surface::echo_at_pauses().size(), 2u);
    EXPECT_NE(test_surface::echo_at_pauses()[1].find("morvax.alr loaded."), std::string::npos)
        << test_surface::echo_at_pauses()[1];
    // Adding and cancelling afterwards leave the file's bytes as written.
    reply_to_alarms({"a", "1 1 1 1 added"});
    reply_to_alarms({"c"});
    EXPECT_EQ(read_host_file(file), ALARM_FILE);
    remove_host_tree(file);
}

TEST(AlarmStartUp, ABadHomeAlarmFileIsShownWithTheError) {
    const std::string file = home_host_path("morvax.alr");
    write_host_file(file, "99 99 12 00 lunch\r\n1 1 1 99 no minute wildcard\r\n");
    start_editor();
    // Removed right after the start, so no later start reads it.
    remove_host_tree(file);
    // The lunch line before the bad one is kept.
    EXPECT_EQ(alarm_count(), 1);
    ASSERT_EQ(test_surface::echo_at_pauses().size(), 2u);
    EXPECT_EQ(test_surface::echo_at_pauses()[1], "Alarm error [1 1 1 99 no minute wildcard]");
}
