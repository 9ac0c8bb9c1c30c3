// Compiler messages in the log: the scanner over a table of log lines, and
// next-error visiting each place in turn with the log's name and number
// typed quoted, so no log line can run an editor command.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/text/buffers.h"
#include "core/text/records.h"
#include "tests/support/harness.h"
#include "tests/support/temp_dir.h"
#include "win/core/error_scan.h"

TEST(ErrorScan, TableOfLogLines) {
    struct Case {
        std::string text;
        bool message;
        std::string file;
        std::string line;
    } cases[] = {
        {"foo.c(12) : error C2065: 'x' : undeclared identifier", true, "foo.c", "12"},
        {"src\\main.cpp(7): warning", true, "src\\main.cpp", "7"},
        {"foo.c(abc) : odd", true, "", ""},
        {"foo.c(", true, "foo.c", ""},
        {"foo.c(12", true, "foo.c", "12"},
        {"foo.c(12abc) x", true, "foo.c", "12abc"},
        {"a(b.c(7) x", true, "a(b.c", "7"},
        {"foo.c (12) : linker report", false, "", ""},
        {"foo.c\t(12)", false, "", ""},
        {"", false, "", ""},
        {"  foo.c(12) : indented", false, "", ""},
        {"\tfoo.c(12)", false, "", ""},
        {"foo(12) : no dot before the parenthesis", false, "", ""},
        {"Microsoft (R) Program Maintenance Utility", false, "", ""},
        {"foo.c", false, "", ""},
        {"foo.c(1234567890) : ten digits", true, "foo.c", "1234567890"},
        {"foo.c(12345678901) : eleven digits", false, "", ""},
        {"foo.c(99999999999999999999999) : overflow", false, "", ""},
        {std::string(253, 'n') + ".c(5) : the longest name", true, std::string(253, 'n') + ".c",
         "5"},
        {std::string(298, 'n') + ".c(5) : 300 characters", false, "", ""},
        {std::string(254, 'n') + ".c(5) : one too many", false, "", ""},
        {"\x18\x03x.c(4) : keys in the name", true, "\x18\x03x.c", "4"},
        {"x.c(4\x18\x03) : keys in the number", true, "x.c", "4\x18\x03"},
    };
    for (const Case& c : cases) {
        ErrorPlace place;
        const bool found = scan_error_line(reinterpret_cast<const unsigned char*>(c.text.data()),
                                           c.text.size(), &place);
        EXPECT_EQ(found, c.message) << c.text;
        if (!found) continue;
        EXPECT_EQ(std::string(place.file), c.file) << c.text;
        EXPECT_EQ(std::string(place.line), c.line) << c.text;
    }
}

namespace {

// A log in the directory, read into the buffer td$shl.log as the shell
// check reads it, and the files it names.
struct LogFixture : ::testing::Test {
    TempDir dir{"nexterr"};
    void SetUp() override {
        write_host_file(dir.host_path("foo.c"), "int a;\r\nint b\r\nint c\r\nint d;\r\n");
        write_host_file(dir.host_path("bar.c"), "one\r\ntwo\r\n");
        start_editor();
    }
    void read_log(const std::string& text) {
        write_host_file(dir.host_path("td$shl.log"), text);
        visit_file(dir.path("td$shl.log"));
    }
    void next_error() {
        type_command("next-error");
        run_until_idle();
    }
};

Buffer* log_buffer() {
    return find_buffer("td$shl.log", false);
}

}  // namespace

TEST_F(LogFixture, VisitsEachMessageThenSaysThereAreNoMore) {
    read_log(
        "Program Maintenance Utility\r\n"
        "foo.c(2) : error C2143: missing ';'\r\n"
        "  cl /c foo.c\r\n"
        "bar.c(abc) : odd\r\n"
        "LINK : report (3)\r\n"
        "\r\n"
        "foo.c(3) : error C2143: missing ';'\r\n");
    next_error();
    ASSERT_NE(current_buffer, nullptr);
    EXPECT_STREQ(current_buffer->name, "foo.c");
    EXPECT_EQ(std::string(current_buffer->file_name), dir.path("foo.c"));
    EXPECT_EQ(dot_line_number(), 2);
    EXPECT_EQ(echo_line(), "foo.c(2) : error C2143: missing ';'");
    EXPECT_EQ(window_count(), 2);

    // foo.c(abc): nothing to visit, still the current message.
    next_error();
    EXPECT_STREQ(current_buffer->name, "td$shl.log");
    EXPECT_EQ(dot_line_number(), 4);
    EXPECT_EQ(echo_line(), "bar.c(abc) : odd");

    next_error();
    EXPECT_STREQ(current_buffer->name, "foo.c");
    EXPECT_EQ(dot_line_number(), 3);
    EXPECT_EQ(echo_line(), "foo.c(3) : error C2143: missing ';'");

    const int beeps = beep_count();
    next_error();
    EXPECT_EQ(echo_line(), "No more errors found.");
    EXPECT_STREQ(current_buffer->name, "td$shl.log");
    EXPECT_EQ(beep_count(), beeps);
    EXPECT_FALSE(keys_ran_out());
}

TEST_F(LogFixture, ALogWithoutMessages) {
    read_log(" Volume in drive C has no label\r\n Directory of C:\\\r\n\r\nfoo.c\r\n");
    next_error();
    EXPECT_EQ(echo_line(), "No more errors found.");
}

TEST_F(LogFixture, WithoutALogBuffer) {
    const int beeps = beep_count();
    next_error();
    EXPECT_EQ(echo_line(), "Can't find log file [td$shl.log].");
    EXPECT_EQ(beep_count(), beeps + 1);
}

// Names and numbers the log holds are typed as text: a line end inside one
// cannot end the prompt early and let the rest run as keys (here C-x C-c,
// which would leave the editor).
TEST_F(LogFixture, KeysInTheLogAreOnlyText) {
    read_log("Compiling...\r\nx\r\x18\x03.c(1) : name\r\nfoo.c(2\r\x18\x03) : number\r\n");
    next_error();
    EXPECT_FALSE(editor_exited());
    const Buffer* visited = current_buffer;
    EXPECT_NE(std::strstr(visited->file_name, "x\r\x18\x03.c"), nullptr) << visited->file_name;
    next_error();
    EXPECT_FALSE(editor_exited());
    EXPECT_FALSE(keys_ran_out());
    EXPECT_NE(log_buffer(), nullptr);
}

// Relative names are the log's directory's, wherever the editor stands.
TEST_F(LogFixture, NamesAreFoundInTheLogsDirectory) {
    read_log("Compiling...\r\nbar.c(2) : error\r\n");
    TempDir elsewhere{"elsewhere"};
    write_host_file(elsewhere.host_path("bar.c"), "other\r\nfile\r\n");
    write_host_file(elsewhere.host_path("notes.txt"), "notes\r\n");
    visit_file(elsewhere.path("notes.txt"));
    next_error();
    EXPECT_EQ(std::string(current_buffer->file_name), dir.path("bar.c"));
    EXPECT_EQ(buffer_text(), "one\ntwo\n");
    EXPECT_EQ(dot_line_number(), 2);
}
