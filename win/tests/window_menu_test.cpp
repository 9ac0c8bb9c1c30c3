// The window's menus and the commands on the window itself: the system
// menu's additions and the menu bar as data, what the menu bar's fixed
// identifiers do, toggle-window-menu and set-window-size on a recording
// window, files dropped on the screen, and the answer when the session ends.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/command/dispatch.h"
#include "core/command/echo.h"
#include "core/edit/isearch.h"
#include "core/files/inc_log.h"
#include "core/text/buffers.h"
#include "core/text/records.h"
#include "tests/support/harness.h"
#include "tests/support/temp_dir.h"
#include "win/core/file_drop.h"
#include "win/core/menu_tables.h"
#include "win/core/session_end.h"
#include "win/core/window_commands.h"
#include "win/tests/support/test_surface.h"
#include "win/tests/support/window_frame_double.h"

namespace {

// Flattens the system menu into one string per entry: "-" for a separator, "id text" for an item,
// "[title" opening a pop-up and "]" closing it, so order and nesting are checked together.
TEST(SystemMenu, ItemsInOrderWithTheirIdentifiers) {
    std::vector<std::string> got;
    for (const SystemMenuItem& item : system_menu_items()) {
        switch (item.kind) {
            case MENU_SEPARATOR: got.push_back("-"); break;
            case MENU_ITEM: got.push_back(std::to_string(item.id) + " " + item.text); break;
            case MENU_POPUP: got.push_back(std::string("[") + item.text); break;
            case MENU_POPUP_END: got.push_back("]"); break;
        }
    }
    const std::vector<std::string> expected = {
        "-",
        "130 Window Men&u",
        "100 &Font...",
        "[C&olors",
        "200 &Text Color...",
        "220 T&ouched Text Color...",
        "210 &Window Color...",
        "]",
        "120 &Save Settings",
        "-",
        "110 &About...",
        "140 Shoot Me &Dead!",
    };
    EXPECT_EQ(got, expected);
}

// The pop-ups as the window builds them: each command item shows the first
// name the table gives its command and takes the next identifier from 500
// unless it has its own; commands this build lacks are left out.
TEST(MenuBar, PopupsNameTheirCommandsAndNumberTheRest) {
    start_editor();
    // Items without their own identifier are numbered in table order across all pop-ups, starting
    // at MENU_FIRST_NAMED; the expected strings begin at 500.
    int next_id = MENU_FIRST_NAMED;
    std::vector<std::string> got;
    for (const MenuPopup& popup : menu_bar_popups()) {
        std::string line = std::string(popup.title) + ":";
        for (const MenuBarItem& item : popup.items) {
            // An entry with neither a command nor text is a separator, shown as " |".
            if (!item.command && !item.text) {
                line += " |";
                continue;
            }
            const char* text = item.text;
            if (item.command) {
                text = menu_command_text(item.command);
                // A command the build lacks has no text. Only the Execute pop-up may hold such
                // entries, and they take no identifier, so the numbering has no gaps.
                if (!text) {
                    EXPECT_STREQ(popup.title, "Execute") << item.command << " is not built";
                    continue;
                }
                // A command that the table lists by its first name shows that same name.
                EXPECT_STREQ(text, item.command);
            }
            line += " " + std::to_string(item.id ? item.id : next_id++) + "=" + text;
        }
        got.push_back(line);
    }
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0],
              "File: 300=find-file 310=find-file-other-window 320=insert-file 500=save-buffer "
              "340=write-file 501=save-some-buffers | 330=revert-to-incremental | "
              "502=save-buffers-kill-tedrix");
    // The Edit line is checked in two parts: the numbered commands up to 513 exactly, then the
    // tail from 514 with its fixed-identifier text items, found anywhere in the line.
    EXPECT_EQ(got[1].substr(0, got[1].find(" 514=")),
              "Edit: 503=search-forward 504=search-backward 505=query-replace "
              "506=set-mark-command 507=exchange-point-and-mark 508=kill-region "
              "509=copy-region-as-kill 510=yank 511=start-kbd-macro 512=end-kbd-macro "
              "513=call-last-kbd-macro");
    EXPECT_NE(got[1].find(" 514=execute-extended-command 370=Cut Region 360=Copy Region 380=Paste"),
              std::string::npos)
        << got[1];
    EXPECT_NE(got[2].find("Window: 515=switch-to-buffer 516=kill-buffer 517=list-buffers "
                          "518=other-window 519=previous-window 520=split-window-vertically "
                          "521=delete-other-windows"),
              std::string::npos)
        << got[2];
    // The about item has its own text rather than a command, so it appears as given, with its
    // fixed 400.
    EXPECT_EQ(got[4], "Help: 390=apropos 400=about...");
    // An alias gives the command's first name.
    EXPECT_STREQ(menu_command_text("cmode"), "blink-matching-paren");
    EXPECT_EQ(menu_command_text("no-such-command"), nullptr);
}

TEST(MenuBar, FixedIdentifiersQueueTheirCommands) {
    // Each fixed identifier maps to a command to queue, an optional reply fed to its prompt, and
    // whether an open or save dialog comes first. Here 350 and 305 have no action, so every field
    // comes back null or false.
    const struct {
        int id;
        const char* command;
        const char* reply;
        bool open_dialog, save_dialog;
    } cases[] = {
        {300, "find-file", nullptr, true, false},
        {310, "find-file-other-window", nullptr, true, false},
        {320, "insert-file", nullptr, true, false},
        {340, "write-file", nullptr, false, true},
        {330, "revert-to-incremental", nullptr, false, false},
        {390, "apropos", "a", false, false},
        {350, nullptr, nullptr, false, false},
        {305, nullptr, nullptr, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const MenuBarAction a = menu_bar_action(c.id);
        EXPECT_STREQ(a.command, c.command);
        EXPECT_STREQ(a.reply, c.reply);
        EXPECT_EQ(a.open_dialog, c.open_dialog);
        EXPECT_EQ(a.save_dialog, c.save_dialog);
    }
}

TEST(SetWindowSize, RepliesThatGiveASize) {
    // From these cases: leading blanks and a '+' are accepted, and anything after the second
    // number is ignored. A blank before the comma, another separator, a missing number, zero or a
    // negative fails. An overlong column count comes back as 99999, and sizes past the grid limit,
    // such as 310,210, still parse, because cutting happens later.
    const struct {
        const char* reply;
        bool ok;
        int rows, cols;
    } cases[] = {
        {"30,100", true, 30, 100},
        {" 30, 100", true, 30, 100},
        {"+30,100", true, 30, 100},
        {"25,80 and more", true, 25, 80},
        {"1,1", true, 1, 1},
        {"310,210", true, 310, 210},
        {"999,99999999999999999999", true, 999, 99999},
        {"30 ,100", false, 0, 0},
        {"30;100", false, 0, 0},
        {"30,", false, 0, 0},
        {"30", false, 0, 0},
        {",80", false, 0, 0},
        {"a,b", false, 0, 0},
        {"", false, 0, 0},
        {"0,80", false, 0, 0},
        {"25,0", false, 0, 0},
        {"-5,80", false, 0, 0},
        {"25,-80", false, 0, 0},
    };
    for (const auto& c : cases) {
        // A failed parse must leave rows at the sentinel -7.
        int rows = -7, cols = -7;
        EXPECT_EQ(parse_window_size(c.reply, &rows, &cols), c.ok) << c.reply;
        if (c.ok) {
            EXPECT_EQ(rows, c.rows) << c.reply;
            EXPECT_EQ(cols, c.cols) << c.reply;
        } else {
            EXPECT_EQ(rows, -7) << c.reply;
        }
    }
}

TEST(SetWindowSize, AGoodReplySizesTheWindowABadOneDoesNothingAndFails) {
    start_editor();
    window_frame_double::reset();
    type_command("set-window-size");
    run_until_idle();
    // With no reply typed, the prompt asks for a key, gets C-g from the test surface, and the echo
    // line is kept as it stood, so the prompt text is checked and no size is set.
    EXPECT_EQ(echo_when_keys_ran_out(), "New rows,cols:");
    EXPECT_TRUE(window_frame_double::calls().empty());
    const int beeps_before = beep_count();
    type_command("set-window-size");
    type_text("30,100");
    type_keys("RET");
    run_until_idle();
    EXPECT_EQ(window_frame_double::calls(), std::vector<std::string>{"size 30,100"});
    EXPECT_EQ(beep_count(), beeps_before);

    // Zero, a wrong separator and negatives each fail in parsing: there is no frame call, one
    // beep, and the guidance is left on the echo line.
    for (const char* bad : {"0,80", "25x80", "-1,-1"}) {
        window_frame_double::reset();
        const int beeps = beep_count();
        type_command("set-window-size");
        type_text(bad);
        type_keys("RET");
        run_until_idle();
        EXPECT_TRUE(window_frame_double::calls().empty()) << bad;
        EXPECT_EQ(beep_count(), beeps + 1) << bad << ": the command fails";
        EXPECT_EQ(echo_line(), "Give rows,cols as two numbers above 0");
    }
    // C-g at the prompt: nothing.
    window_frame_double::reset();
    type_command("set-window-size");
    type_text("30,100");
    type_keys("C-g");
    run_until_idle();
    EXPECT_TRUE(window_frame_double::calls().empty());
}

// Asked for more than the grid holds, the window gets the limit and the user
// is told, as when the window itself grows past it; within the limit, no
// alert.
TEST(SetWindowSize, PastTheLimitTheSizeIsCutWithTheAlert) {
    // From these cases the limit is 300 rows and 200 columns, and each side is cut on its own:
    // 310,80 becomes 300,80 and 25,201 becomes 25,200.
    const struct {
        const char* reply;
        const char* call;
        bool alert;
    } cases[] = {
        {"310,210", "size 300,200", true}, {"310,80", "size 300,80", true},
        {"25,201", "size 25,200", true},   {"300,200", "size 300,200", false},
        {"30,100", "size 30,100", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        start_editor();
        window_frame_double::reset();
        type_command("set-window-size");
        type_text(c.reply);
        type_keys("RET");
        run_until_idle();
        EXPECT_EQ(window_frame_double::calls(), std::vector<std::string>{c.call});
        const std::vector<std::string>& alerts = test_surface::alerts();
        EXPECT_EQ(
            std::count(alerts.begin(), alerts.end(), "Internal limit: max rows/cols reached."),
            c.alert ? 1 : 0);
        // Said once: the next size notice is quiet.
        type_command("redraw-display");
        run_until_idle();
        EXPECT_EQ(
            std::count(alerts.begin(), alerts.end(), "Internal limit: max rows/cols reached."),
            c.alert ? 1 : 0);
    }
}

TEST(ToggleWindowMenu, FlipsTheMenuBar) {
    start_editor();
    window_frame_double::reset();
    type_command("toggle-window-menu");
    run_until_idle();
    EXPECT_TRUE(window_frame_double::menu_shown());
    type_command("toggle-window-menu");
    run_until_idle();
    // After reset the double's menu starts hidden, so the first toggle shows it and the second
    // hides it.
    EXPECT_EQ(window_frame_double::calls(), (std::vector<std::string>{"menu on", "menu off"}));
    EXPECT_EQ(beep_count(), 0);
}

// Files dropped on the screen, between commands as the window delivers them.
class FileDrop : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(mkdir(dir.host_path("home").c_str(), 0755), 0);
        setenv("HOME", dir.host_path("home").c_str(), 1);
        start_editor("first line\nsecond line");
        // The files are written with CRLF line ends, yet the buffer text expected later ends in a
        // plain newline.
        write_host_file(dir.host_path("a.txt"), "AAA\r\n");
        write_host_file(dir.host_path("b.txt"), "BBB\r\n");
        write_host_file(dir.host_path("my notes.txt"), "hello\r\n");
        awaiting_command = true;  // the main loop waits for a key
    }
    void TearDown() override { awaiting_command = false; }
    void drop(int row, int col, const std::vector<std::string>& names) {
        std::vector<const char*> list;
        for (const auto& n : names) list.push_back(n.c_str());
        // drop_files takes pointers into the names' strings, which stay alive in the caller's
        // vector for the whole call.
        drop_files(row, col, list.data(), int(list.size()));
        run_until_idle();
    }
    TempDir dir{"drop"};
};

TEST_F(FileDrop, OnTextEachFileGoesInAtTheDropPointInReverseOrder) {
    drop(1, 3, {dir.path("a.txt"), dir.path("b.txt")});
    // Dropped at row 1, column 3 (between "sec" and "ond"), a.txt goes in first and b.txt then
    // goes in at the same point ahead of it, so b's text comes first. Each file's CRLF ends up as
    // one newline.
    EXPECT_EQ(buffer_text(), "first line\nsecBBB\nAAA\nond line");
    EXPECT_EQ(window_count(), 1);
    EXPECT_EQ(current_buffer->file_name[0], '\0') << "an insert adopts no file name";
}

TEST_F(FileDrop, OnAModeLineEachFileIsVisitedInAnotherWindow) {
    Window* first = current_window;
    // The row just below a window's text rows is its mode line.
    const int mode_row = first->top_row + first->rows;
    drop(mode_row, 5, {dir.path("my notes.txt")});
    EXPECT_EQ(window_count(), 2);
    EXPECT_STREQ(current_buffer->file_name, dir.path("my notes.txt").c_str())
        << "a blank in the name is typed quoted";
    EXPECT_EQ(buffer_text(), "hello\n");
    EXPECT_EQ(text_of(first->buffer), "first line\nsecond line") << "nothing inserted";
}

TEST_F(FileDrop, AReadOnlyBufferTakesNothing) {
    current_buffer->flags |= BUF_READONLY;
    const int beeps = beep_count();
    drop(0, 0, {dir.path("a.txt")});
    EXPECT_EQ(buffer_text(), "first line\nsecond line");
    EXPECT_EQ(beep_count(), beeps + 1);
}

// Only between commands: never into a prompt, a question, an incremental
// search, the middle of a key sequence or a running command.
TEST_F(FileDrop, RefusedUnlessTheEditorWaitsForACommand) {
    EXPECT_FALSE(drop_refused());
    in_prompt = true;
    EXPECT_TRUE(drop_refused()) << "prompt or question";
    in_prompt = false;
    in_isearch = true;
    EXPECT_TRUE(drop_refused()) << "incremental search";
    in_isearch = false;
    awaiting_command = false;
    EXPECT_TRUE(drop_refused()) << "inside a command";
    awaiting_command = true;
    // A put-back key counts as the middle of a sequence. run_until_idle consumes it, and
    // awaiting_command is set again to stand for the main loop waiting once more.
    unread_key('x');
    EXPECT_TRUE(drop_refused()) << "a key put back";
    run_until_idle();
    awaiting_command = true;
    EXPECT_FALSE(drop_refused());
    // Names a drop can take are limited to one less than FILE_NAME_SIZE, which leaves room for the
    // terminator.
    EXPECT_EQ(drop_name_limit(), FILE_NAME_SIZE - 1);
}

// The session ends: changed files are saved, and nothing unsaved loses its
// log.
class SessionEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(mkdir(dir.host_path("home").c_str(), 0755), 0);
        setenv("HOME", dir.host_path("home").c_str(), 1);
        start_editor();
        write_host_file(dir.host_path("a.txt"), "a1\r\n");
        write_host_file(dir.host_path("b.txt"), "b1\r\n");
        visit_file(dir.path("a.txt"));
        type_text("A");
        visit_file(dir.path("b.txt"));
        type_text("B");
        run_until_idle();
        // b's log is on disk already; a's is pending.
        write_incremental_logs();
        // Changing a again after the logs are written leaves a with a pending change and b with
        // none.
        visit_file(dir.path("a.txt"));
        type_text("X");
        run_until_idle();
    }
    // The list of files that have logs, kept under the HOME set above.
    std::string list_file() const { return dir.host_path("home/morvax.inc"); }
    TempDir dir{"session"};
};

TEST_F(SessionEnd, YesSavesEveryChangedFileAndCleansUp) {
    EXPECT_TRUE(session_has_changes());
    EXPECT_TRUE(session_end(true));
    // The typed text went in at the start of each file, so a reads "AX" before its old line, and
    // the CRLF ending is kept on save.
    EXPECT_EQ(read_host_file(dir.host_path("a.txt")), "AXa1\r\n");
    EXPECT_EQ(read_host_file(dir.host_path("b.txt")), "Bb1\r\n");
    EXPECT_FALSE(host_file_exists(dir.host_path("a.%%t")));
    EXPECT_FALSE(host_file_exists(dir.host_path("b.%%t")));
    EXPECT_FALSE(host_file_exists(list_file()));
    EXPECT_FALSE(session_has_changes());
}

TEST_F(SessionEnd, AFileLeftUnsavedKeepsItsLogWrittenNowAndTheList) {
    // a changed on disk meanwhile; its save asks, and the answer is no.
    touch_later(dir.host_path("a.txt"));
    type_text("no");
    type_keys("RET");
    EXPECT_FALSE(session_end(true));
    EXPECT_EQ(read_host_file(dir.host_path("a.txt")), "a1\r\n");
    EXPECT_EQ(read_host_file(dir.host_path("a.%%t")), "AXa1\r\n") << "the pending log written";
    EXPECT_EQ(read_host_file(dir.host_path("b.txt")), "Bb1\r\n");
    EXPECT_FALSE(host_file_exists(dir.host_path("b.%%t"))) << "a saved file's log goes";
    // Only a stays in the list, since it is the file left unsaved.
    EXPECT_EQ(log_list_entries(read_host_file(list_file())), " " + dir.path("a.txt") + " \r\n");
}

TEST_F(SessionEnd, NoCleansUpAsAtExitAndSavesNothing) {
    // Answering no still returns true. Nothing is saved, and the logs and the list are removed.
    EXPECT_TRUE(session_end(false));
    EXPECT_EQ(read_host_file(dir.host_path("a.txt")), "a1\r\n");
    EXPECT_FALSE(host_file_exists(dir.host_path("b.%%t")));
    EXPECT_FALSE(host_file_exists(list_file()));
}

TEST(SessionEndQuestion, OnlyChangedBuffersThatVisitFilesCount) {
    start_editor("scratch text");
    type_text("changed");
    run_until_idle();
    EXPECT_TRUE(current_buffer->flags & BUF_CHANGED);
    // The scratch buffer visits no file, so its change does not count toward the session question.
    EXPECT_FALSE(session_has_changes());
}

}  // namespace
