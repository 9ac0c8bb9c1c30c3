// File names: the one form buffers are matched by, the current directory
// and following a buffer's directory, and the search for the startup file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/command/echo.h"
#include "core/command/keymap.h"
#include "core/editor/main_loop.h"
#include "core/files/file_names.h"
#include "core/files/host.h"
#include "core/text/buffers.h"
#include "tests/support/harness.h"
#include "tests/support/temp_dir.h"

namespace {

// Copies text into cwd_text, cut to fit its size, and points cwd at it. It sets only the editor's
// idea of the current directory, which expand_file_name and cwd_with_slash read; it never calls
// change_dir, so the process's own directory stays where it was.
void set_cwd(const char* text) {
    std::snprintf(cwd_text, sizeof cwd_text, "%s", text);
    cwd = cwd_text;
}

// Turns a null result into the text "(null)", so a refused name can be compared with EXPECT_EQ
// like any other result; building a std::string from a null pointer is undefined.
std::string expanded(const std::string& text) {
    const char* result = expand_file_name(text.c_str());
    return result ? result : "(null)";
}

// fold_name works in place: each letter goes to lower case and each forward slash becomes a
// backslash. Here it returns true.
TEST(FileNames, FoldName) {
    char text[] = "C:/Work/Sub\\FOO.C";
    EXPECT_TRUE(fold_name(text));
    EXPECT_STREQ(text, "c:\\work\\sub\\foo.c");
}

TEST(FileNames, ExpandFileName) {
    start_editor();
    // The directory is given in upper case on purpose: every result below comes out folded, so
    // "foo.c" gives "c:\work\foo.c".
    set_cwd("C:\\WORK");
    struct Case {
        const char* text;
        const char* result;
    };
    // A root named on its own keeps its backslash ("\" and "/" give "c:\"), while ".." that climbs
    // to the root gives "c:" with none. Climbing above the root is dropped: "c:\..\..\foo" gives
    // "c:\foo". Doubled slashes, "." parts and a trailing backslash all vanish. Names that only
    // begin with dots, such as ".hidden" and "...", stay as they are.
    const Case cases[] = {
        {"foo.c", "c:\\work\\foo.c"},
        {"..\\SRC\\Main.C", "c:\\src\\main.c"},
        {"\\", "c:\\"},
        {"/", "c:\\"},
        {"D:notes", "d:\\notes"},  // no directory can be read on D:
        {"c:/tmp//x", "c:\\tmp\\x"},
        {"c:\\work\\..", "c:"},
        {"c:\\work\\.", "c:\\work"},
        {".", "c:\\work"},
        {"..", "c:"},
        {"", "c:\\work"},
        {".\\a\\.\\b\\", "c:\\work\\a\\b"},
        {"a/b/../c", "c:\\work\\a\\c"},
        {".hidden", "c:\\work\\.hidden"},
        {"...\\x", "c:\\work\\...\\x"},
        {"c:\\..\\..\\foo", "c:\\foo"},
        {"..\\..\\..\\foo", "c:\\foo"},
        {"\\tmp\\.\\Y", "c:\\tmp\\y"},
    };
    // The failing input is streamed with each check, so one bad case names itself among all the
    // others.
    for (const Case& c : cases) EXPECT_EQ(expanded(c.text), c.result) << c.text;
}

TEST(FileNames, NamesTypedDifferentlyMatch) {
    start_editor();
    set_cwd("c:\\work");
    const std::string want = "c:\\work\\src\\main.c";
    // Each spelling must come out as the same folded full name. That shared form is what lets a
    // buffer be found again however its file was typed.
    for (const char* typed : {"SRC\\MAIN.C", "c:/work/src/main.c", "C:\\Work\\Src\\Main.c",
                              "src//main.c", "..\\work\\src\\.\\main.c"})
        EXPECT_EQ(expanded(typed), want) << typed;
}

TEST(FileNames, TooLongNamesAreRefusedNotCut) {
    start_editor();
    set_cwd("c:\\work");
    // "c:\" is 3 characters, so 3 + 252 gives 255, the longest name accepted. One more character
    // is refused with a null result and an echo, never cut down to fit.
    const std::string longest = "c:\\" + std::string(252, 'a');  // 255 characters
    EXPECT_EQ(expanded(longest), longest);
    EXPECT_EQ(expanded(longest + "b"), "(null)");
    EXPECT_EQ(echo_line(), "File name too long");
    EXPECT_EQ(expanded(std::string(2000, 'x')), "(null)");
    // Only the result counts: a long name that ".." brings back is fine.
    EXPECT_EQ(expanded("c:\\" + std::string(300, 'a') + "\\..\\x"), "c:\\x");
    // A 253-character directory plus "\toolong" makes 261 characters, over 255, so even a short
    // relative name is refused.
    set_cwd(("c:\\" + std::string(250, 'd')).c_str());
    EXPECT_EQ(expanded("toolong"), "(null)");
}

// The directory comes back folded with one trailing backslash. A root that already ends in a
// backslash does not get a second one.
TEST(FileNames, CwdWithSlash) {
    set_cwd("C:\\Work");
    EXPECT_STREQ(cwd_with_slash(), "c:\\work\\");
    set_cwd("c:\\");
    EXPECT_STREQ(cwd_with_slash(), "c:\\");
}

TEST(FileNames, BufferDir) {
    start_editor();
    set_cwd("c:\\here");
    struct Case {
        const char* file_name;
        bool dired;
        const char* dir;
    };
    // In a plain file buffer the directory is the name without its last part, and a relative name
    // falls back on the current directory "c:\here". In a dired buffer a trailing backslash is
    // dropped, and so is a last part that is a pattern. In both kinds a root keeps its backslash.
    const Case cases[] = {
        {"c:\\work\\foo.c", false, "c:\\work"},
        {"c:\\foo.c", false, "c:\\"},
        {"foo.c", false, "c:\\here"},
        {"c:\\src\\", true, "c:\\src"},
        {"c:\\", true, "c:\\"},
        {"c:\\src\\*.c", true, "c:\\src"},  // a listing of a pattern
        {"c:\\f*.c", true, "c:\\"},
    };
    Buffer* bp = current_buffer;
    for (const Case& c : cases) {
        std::snprintf(bp->file_name, sizeof bp->file_name, "%s", c.file_name);
        // What counts as a dired buffer is decided by its first mode's map, so the case sets
        // modes[0] directly.
        bp->modes[0] = c.dired ? &map_names[MAP_DIRED] : &map_names[MAP_MAIN];
        char out[PATH_SIZE];
        buffer_dir(out, sizeof out, bp);
        EXPECT_STREQ(out, c.dir) << c.file_name;
    }
    // This test changes the current buffer's own name and mode, so the main map is put back as its
    // first mode when it ends.
    bp->modes[0] = &map_names[MAP_MAIN];
}

TEST(FileNames, ChangeDirAndFollowBufferDir) {
    TempDir dir{"names"};
    std::filesystem::create_directory(dir.host_path("Sub"));
    start_editor();
    // The directory is named in a different case from the one it was created with. cwd_text takes
    // the name and the process directory moves too, so both are checked.
    EXPECT_TRUE(change_dir(dir.path("SUB").c_str()));
    char folded[PATH_SIZE];
    std::snprintf(folded, sizeof folded, "%s", cwd_text);
    fold_name(folded);
    EXPECT_EQ(std::string(folded), dir.path("sub"));
    EXPECT_EQ(std::filesystem::current_path(), dir.host_path("Sub"));

    // A buffer whose directory is gone fails once and is not tried again.
    Buffer* bp = current_buffer;
    std::snprintf(bp->file_name, sizeof bp->file_name, "%s", dir.path("gone\\x.txt").c_str());
    follow_buffer_dir(bp);
    // The missing directory is reported, the buffer is marked with BUF_CHDIR_FAILED, and cwd_text
    // keeps the directory it had.
    EXPECT_EQ(echo_line(), "Can't change dir to " + dir.path("gone"));
    EXPECT_TRUE(bp->flags & BUF_CHDIR_FAILED);
    EXPECT_EQ(std::string(cwd_text), folded);
    echo_erase();
    // With the flag set, a second call makes no attempt and echoes nothing.
    follow_buffer_dir(bp);
    EXPECT_EQ(echo_line(), "");

    std::snprintf(bp->file_name, sizeof bp->file_name, "%s", dir.path("x.txt").c_str());
    // The flag has to be cleared by hand, or this call would skip the change just as the one above
    // did.
    bp->flags &= uint16_t(~BUF_CHDIR_FAILED);
    follow_buffer_dir(bp);
    EXPECT_EQ(std::filesystem::current_path(), dir.host);
    // A change that fails returns false and echoes the directory it was given.
    EXPECT_FALSE(change_dir("d:\\"));
    EXPECT_EQ(echo_line(), "Can't change dir to d:\\");
}

TEST(FileNames, CwdInitReadsTheCurrentDirectory) {
    TempDir dir{"names"};
    std::filesystem::current_path(dir.host);
    start_editor();
    // Both are cleared, so the only way the check below can pass is for cwd_init to read the
    // process directory into cwd_text and point cwd at it.
    cwd_text[0] = '\0';
    cwd = nullptr;
    cwd_init();
    ASSERT_EQ(cwd, cwd_text);
    char folded[PATH_SIZE];
    std::snprintf(folded, sizeof folded, "%s", cwd_text);
    fold_name(folded);
    // The result is folded before the comparison, because the text cwd_init reads may differ in
    // case from the editor's form.
    EXPECT_EQ(std::string(folded), dir.editor);
}

// When the current directory cannot be read (it was removed), the last one
// known, or else the home directory, stands in; with neither the program
// cannot go on.
TEST(FileNames, CwdInitFallsBack) {
    struct Case {
        const char* kept;
        const char* home;
        const char* cwd;
        int exit_code;
    };
    const Case cases[] = {
        {"c:\\kept", "c:\\home", "c:\\kept", 0},
        {"", "c:\\home", "c:\\home", 0},
        {"", nullptr, "", 1},
    };
    for (const Case& c : cases) {
        TempDir dir{"names"};
        // Each case runs in a child process. It removes its own current directory, and in the last
        // case the program ends with exit status 1.
        const ChildResult child = run_in_child([&] {
            start_editor();
            std::filesystem::current_path(dir.host);
            std::filesystem::remove(dir.host);
            // kept stands for the last directory the editor knew. An empty kept with a home
            // directory set falls back to home. With neither, the child exits, so its output is
            // not checked.
            std::snprintf(cwd_text, sizeof cwd_text, "%s", c.kept);
            home_dir = c.home;
            cwd_init();
            return std::string(cwd_text) + "|" + echo_line();
        });
        EXPECT_EQ(child.status, c.exit_code) << c.cwd;
        if (c.exit_code == 0) {
            // The warning is echoed in both cases that go on, even when the kept directory is the
            // one used.
            EXPECT_EQ(child.output,
                      std::string(c.cwd) + "|Can't get current directory, trying HOME!");
        }
    }
}

TEST(FileNames, StartupFileSearch) {
    TempDir dir{"names"};
    for (const char* sub : {"home", "prog", "here"})
        std::filesystem::create_directory(dir.host_path(sub));
    std::filesystem::current_path(dir.host_path("here"));
    start_editor();
    const std::string home = dir.path("home");
    const std::string prog = dir.path("prog") + "\\";
    home_dir = home.c_str();
    set_cwd(dir.path("here").c_str());
    auto found = [&]() {
        const char* path = find_startup_file(prog.c_str());
        return std::string(path ? path : "(none)");
    };
    // Search order, traced by adding files: the current directory is found when it is the only
    // one. The program directory wins over it, and home wins over both. The program directory's
    // file is stored as "MORVAX.ST" but is reported folded.
    EXPECT_EQ(found(), "(none)");
    write_host_file(dir.host_path("here/morvax.st"), "");
    EXPECT_EQ(found(), dir.path("here\\morvax.st"));
    write_host_file(dir.host_path("prog/MORVAX.ST"), "");
    EXPECT_EQ(found(), prog + "morvax.st");
    write_host_file(dir.host_path("home/morvax.st"), "");
    EXPECT_EQ(found(), home + "\\morvax.st");
    // HOME unset: the program directory serves as home.
    home_dir = prog.c_str();
    // When home is the program directory, which ends in a backslash, the result still has a single
    // backslash before the name.
    EXPECT_EQ(found(), prog + "morvax.st");
    // home_dir pointed into this test's local strings, so it is cleared before they go out of
    // scope.
    home_dir = nullptr;
}

}  // namespace

// A current directory too long for the editor's names is never replaced by
// another: relative names are refused with a word, full names still work.
TEST(FileNames, NoCurrentDirectoryRefusesRelativeNames) {
    start_editor();
    // An empty cwd_text with a null cwd is the state with no usable current directory.
    cwd_text[0] = '\0';
    cwd = nullptr;
    // The empty name and the drive-relative "c:f.txt" are refused too, each with the same echo.
    for (const char* relative : {"f.txt", "", "..\\x", "c:f.txt"}) {
        EXPECT_EQ(expanded(relative), "(null)") << relative;
        EXPECT_EQ(echo_line(), "Current directory too long for the editor: give full names");
    }
    EXPECT_EQ(expanded("c:\\tmp\\f.txt"), "c:\\tmp\\f.txt");
    // A name rooted without a drive still gets "c:" and is accepted.
    EXPECT_EQ(expanded("\\tmp\\f.txt"), "c:\\tmp\\f.txt");
    // With no directory, cwd_with_slash gives an empty string, not null.
    EXPECT_STREQ(cwd_with_slash(), "");
}
