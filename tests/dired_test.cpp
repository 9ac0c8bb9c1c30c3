// Directory listings: cells of 16 columns, five to a line on 80 columns,
// one buffer per directory, and visiting or viewing the file under the
// cursor from it; the %-files listing of file-name completion.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/command/echo.h"
#include "core/command/keymap.h"
#include "core/text/buffers.h"
#include "core/text/records.h"
#include "tests/support/harness.h"
#include "tests/support/temp_dir.h"

namespace {

// A listing cell: a blank, the name, blanks up to 16 columns.
std::string cell(const std::string& file) {
    std::string c = " " + file;
    c.resize(16, ' ');
    return c;
}

std::string trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

int buffers_named(const std::string& name) {
    int n = 0;
    for (const Buffer* bp = buffer_list; bp; bp = bp->next) n += name == bp->name;
    return n;
}

class DiredTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 1; i <= 12; ++i) {
            char file[16];
            std::snprintf(file, sizeof file, "f%02d.txt", i);
            write_host_file(root.host_path(file), std::string("text of ") + file);
        }
        start_editor();
    }
    std::string dir() const { return root.editor; }
    void dired_of(const std::string& reply) {
        type_command("dired");
        type_text(reply);
        type_keys("RET");
        run_until_idle();
    }
    TempDir root{"dired"};
};

TEST_F(DiredTest, TwelveFilesMakeLinesOfFiveFiveAndTwo) {
    dired_of(dir());
    std::string first, second, third;
    for (int i = 1; i <= 5; ++i) first += cell("f0" + std::to_string(i) + ".txt");
    for (int i = 6; i <= 10; ++i)
        second += cell((i < 10 ? "f0" : "f") + std::to_string(i) + ".txt");
    third = cell("f11.txt") + cell("f12.txt");  // the last line keeps its blanks
    EXPECT_EQ(buffer_text(), trimmed(first) + "\n" + trimmed(second) + "\n" + third);
    EXPECT_EQ(echo_line(), "12 files found");
    EXPECT_STREQ(current_buffer->name, (dir() + "\\").c_str());
    EXPECT_STREQ(current_buffer->file_name, dir().c_str());
    EXPECT_EQ(current_buffer->modes[0], &map_names[MAP_DIRED]);
    EXPECT_EQ(current_buffer->mode_count, 0);
    EXPECT_TRUE(current_buffer->flags & BUF_READONLY);
    EXPECT_EQ(dot_line_number(), 1);
    EXPECT_EQ(dot_offset(), 0);

    // Again, named with a trailing backslash: the same buffer, refilled.
    type_keys("C-n C-n");
    dired_of(dir() + "\\");
    EXPECT_EQ(buffers_named(dir() + "\\"), 1);
    EXPECT_EQ(buffer_text(), trimmed(first) + "\n" + trimmed(second) + "\n" + third);
    EXPECT_EQ(dot_line_number(), 1);
    EXPECT_EQ(window_count(), 1);
}

TEST_F(DiredTest, FindVisitsTheNameUnderTheCursorInAnotherWindow) {
    dired_of(dir());
    // Offset 0 is the blank before the first name.
    type_keys("e");
    run_until_idle();
    EXPECT_EQ(echo_line(), "Cursor not on a filename.");
    EXPECT_EQ(window_count(), 1);

    // Inside the second name of the second line: f07.txt.
    type_keys(
        "C-n C-f C-f C-f C-f C-f C-f C-f C-f C-f C-f C-f C-f C-f C-f C-f C-f C-f C-f C-f C-f");
    type_keys("f");
    run_until_idle();
    EXPECT_EQ(window_count(), 2);
    EXPECT_STREQ(current_buffer->name, "f07.txt");
    EXPECT_STREQ(current_buffer->file_name, (dir() + "\\f07.txt").c_str());
    EXPECT_EQ(buffer_text(), "text of f07.txt");
    EXPECT_EQ(current_buffer->flags & BUF_READONLY, 0);
}

TEST_F(DiredTest, ViewLeavesTheFileReadOnly) {
    dired_of(dir());
    type_keys("C-f v");
    run_until_idle();
    EXPECT_STREQ(current_buffer->name, "f01.txt");
    EXPECT_TRUE(current_buffer->flags & BUF_READONLY);
    EXPECT_EQ(buffer_text(), "text of f01.txt");
}

TEST_F(DiredTest, FilesListingNamesItsBufferByThePattern) {
    write_host_file(root.host_path("main.c"), "int main;");
    write_host_file(root.host_path("util.c"), "");
    type_command("%-files");
    type_text(dir() + "\\*.c ");
    run_until_idle();
    const Buffer* c_files = find_buffer((dir() + "\\*.c").c_str(), false);
    ASSERT_NE(c_files, nullptr);
    EXPECT_STREQ(c_files->file_name, (dir() + "\\").c_str());
    EXPECT_EQ(text_of(c_files), cell("main.c") + cell("util.c"));
    EXPECT_EQ(echo_line(), "2 files found");
    EXPECT_TRUE(c_files->flags & BUF_READONLY);
    EXPECT_EQ(c_files->modes[0], &map_names[MAP_DIRED]);
    ASSERT_EQ(window_count(), 2);
    EXPECT_EQ(window_list->next->buffer, c_files);

    type_command("%-files");
    type_text(dir() + "\\ ");
    run_until_idle();
    EXPECT_NE(find_buffer((dir() + "\\*.*").c_str(), false), nullptr);
    EXPECT_EQ(echo_line(), "14 files found");

    // In a file prompt, SPC lists the names that start with the reply.
    prompt_preset_enabled = false;
    type_keys("C-x C-f");
    type_text(dir() + "\\f1");
    type_keys("SPC");
    run_until_idle();
    const Buffer* f1 = find_buffer((dir() + "\\f1*.*").c_str(), false);
    ASSERT_NE(f1, nullptr);
    EXPECT_EQ(text_of(f1), cell("f10.txt") + cell("f11.txt") + cell("f12.txt"));
}

// A pattern is listed as it stands (no backslash after it), and the names
// in its listing are found in the pattern's directory.
TEST_F(DiredTest, PatternListsTheMatchingFilesOfItsDirectory) {
    struct Case {
        const char* pattern;
        std::string text;
        const char* found;
    };
    const Case cases[] = {
        {"*.c", cell("main.c") + cell("util.c"), "2 files found"},
        {"f1*.txt", cell("f10.txt") + cell("f11.txt") + cell("f12.txt"), "3 files found"},
    };
    write_host_file(root.host_path("main.c"), "int main;");
    write_host_file(root.host_path("util.c"), "");
    for (const Case& c : cases) {
        const std::string pattern = dir() + "\\" + c.pattern;
        dired_of(pattern);
        EXPECT_STREQ(current_buffer->name, pattern.c_str());
        EXPECT_EQ(buffer_text(), c.text) << c.pattern;
        EXPECT_EQ(echo_line(), c.found) << c.pattern;
        EXPECT_EQ(current_buffer->flags & BUF_CHDIR_FAILED, 0) << c.pattern;
    }
    // The second name of the last listing: f11.txt, in the listed directory.
    type_keys("C-u 1 7 C-f f");
    run_until_idle();
    EXPECT_STREQ(current_buffer->file_name, (dir() + "\\f11.txt").c_str());
    EXPECT_EQ(buffer_text(), "text of f11.txt");
}

TEST_F(DiredTest, AWordTooLongForTheFilesArgumentDoesNothing) {
    type_command("%-files");
    type_text(std::string(300, 'x') + " ");
    run_until_idle();
    EXPECT_EQ(buffer_list->next, nullptr);  // only *scratch*
    EXPECT_EQ(window_count(), 1);
}

}  // namespace
