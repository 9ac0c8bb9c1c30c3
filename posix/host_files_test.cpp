// The terminal build's file system: editor names (c:\dir\file) on the host's
// tree, found whatever the case on disk; other drives empty; directory
// searches; saving that never loses the old file.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/files/file_list.h"
#include "core/files/host.h"
#include "posix/host_names.h"
#include "posix/host_paths.h"
#include "tests/support/host_io.h"
#include "tests/support/temp_dir.h"

namespace {

// A host file with exactly these permission bits, whatever the umask.
void make_host_file(const std::string& path, const std::string& text, mode_t mode = 0644) {
    write_host_file(path, text);
    ASSERT_EQ(chmod(path.c_str(), mode), 0) << path;
}

std::string editor_name_of(const std::string& host_path) {
    char out[PATH_MAX + 3];
    return host_to_editor_path(host_path.c_str(), out, sizeof out) ? out : "<failed>";
}

std::string host_path_of(const std::string& name) {
    char out[PATH_MAX];
    return editor_to_host_path(name.c_str(), out, sizeof out) ? out : "<failed>";
}

// A fresh directory /tmp/morvax-host-<pid>-<n> (lower case, so its editor
// name leads back to it alone) holding files with mixed-case names.
class HostFiles : public testing::Test {
protected:
    std::string root;  // host path
    std::string home;  // the same directory in the editor's form, with "\"
    char start_dir[PATH_MAX] = "";

    void SetUp() override {
        ASSERT_NE(getcwd(start_dir, sizeof start_dir), nullptr);
        static int made = 0;
        do {
            root = "/tmp/morvax-host-" + std::to_string(getpid()) + "-" + std::to_string(made++);
        } while (mkdir(root.c_str(), 0755) != 0 && errno == EEXIST);
        home = editor_name_of(root) + "\\";
        make_host_file(at("ReadMe.TXT"), "readme\n");
        make_host_file(at("notes.txt"), "notes\n");
        make_host_file(at("Locked.txt"), "locked\n", 0444);
        make_host_file(at(".hidden"), "hidden\n");
        make_host_file(at("a.c"), "a\n");
        make_host_file(at("B.C"), "b\n");
        make_host_file(at("makefile"), "all:\n");
        ASSERT_EQ(mkdir(at("Sub").c_str(), 0755), 0);
        ASSERT_EQ(mkdir(at("dir.c").c_str(), 0755), 0);
        make_host_file(at("Sub/Deep.c"), "deep\n");
        ASSERT_EQ(symlink("Sub/Deep.c", at("link.c").c_str()), 0);
        ASSERT_EQ(symlink("gone.c", at("dangling.c").c_str()), 0);
        ASSERT_EQ(symlink("../notes.txt", at("Sub/up.txt").c_str()), 0);
    }

    void TearDown() override {
        ASSERT_EQ(chdir(start_dir), 0);
        remove_host_tree(root);
    }

    std::string at(const std::string& relative) const { return root + "/" + relative; }
    std::string name(const std::string& relative) const { return home + relative; }

    // Every name in the directory, hidden ones too: no temporary file may stay.
    std::string all_entries(const std::string& relative = "") const {
        std::vector<std::string> names;
        DIR* dir = opendir((root + "/" + relative).c_str());
        while (const dirent* entry = dir != nullptr ? readdir(dir) : nullptr) {
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
                names.push_back(entry->d_name);
            }
        }
        if (dir != nullptr) closedir(dir);
        std::sort(names.begin(), names.end());
        std::string joined;
        for (const std::string& n : names) joined += (joined.empty() ? "" : ",") + n;
        return joined;
    }
};

bool host_is_directory_path(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// --- Names ---------------------------------------------------------------

TEST(HostNames, HostPathsTurnIntoEditorNames) {
    struct Case {
        const char* host;
        const char* editor;
    };
    const Case cases[] = {
        {"/home/Ann/Notes.TXT", "c:\\home\\ann\\notes.txt"},
        {"/", "c:\\"},
        {"//usr//Lib/", "c:\\usr\\lib"},
        {"/my dir/a b.c", "c:\\my dir\\a b.c"},
        {"relative/x", "<failed>"},
        {"", "<failed>"},
    };
    for (const Case& c : cases) EXPECT_EQ(editor_name_of(c.host), c.editor) << c.host;
}

TEST(HostNames, EditorNameMustFitTheCallersArea) {
    char out[16];
    std::memset(out, '#', sizeof out);
    EXPECT_TRUE(host_to_editor_path("/ab", out, 6));  // c:\ab and its end
    EXPECT_STREQ(out, "c:\\ab");
    std::memset(out, '#', sizeof out);
    EXPECT_FALSE(host_to_editor_path("/abc", out, 6));
    EXPECT_EQ(std::string(out + 6, 10), std::string(10, '#'));
}

TEST_F(HostFiles, EditorNamesFindEntriesWhateverTheirCase) {
    for (const char* spelling :
         {"dup.TXT", "dUP.txt", "Dup.txt", "DuP.txt", "DUp.txt", "DUP.tXt"}) {
        make_host_file(at(spelling), spelling);
    }
    make_host_file(at("Both"), "4");
    make_host_file(at("both"), "5");
    struct Case {
        std::string editor;
        std::string host;
    };
    const std::string drive_less = home.substr(2);  // the same directory without "c:"
    const Case cases[] = {
        {name("readme.txt"), at("ReadMe.TXT")},
        {name("README.TXT"), at("ReadMe.TXT")},
        {name("sub\\deep.c"), at("Sub/Deep.c")},
        {name("sub/deep.c"), at("Sub/Deep.c")},
        {name("sub\\\\deep.c\\"), at("Sub/Deep.c")},
        {drive_less + "sub\\deep.c", at("Sub/Deep.c")},
        {"C:" + drive_less + "sub\\deep.c", at("Sub/Deep.c")},
        // a file still to be made keeps the folded name
        {name("sub\\new.c"), at("Sub/new.c")},
        {name("sub\\NEW.C"), at("Sub/new.c")},
        {name("nosuch\\new.c"), "<failed>"},
        // several entries differ only in case: an exact one wins, then the one
        // in lower case (as the editor's names are), else the first by bytes
        {name("dup.txt"), at("DUP.tXt")},
        {name("DUP.TXT"), at("DUP.tXt")},
        {name("both"), at("both")},
        {name("Both"), at("Both")},
        {name("BOTH"), at("both")},
        {"c:", "/"},
        {"c:\\", "/"},
        {"\\", "/"},
        {"d:\\tmp", "<failed>"},
        {"a:", "<failed>"},
    };
    for (const Case& c : cases) EXPECT_EQ(host_path_of(c.editor), c.host) << c.editor;
    EXPECT_EQ(host_path_of(editor_name_of(at("Sub/Deep.c"))), at("Sub/Deep.c"));
}

TEST_F(HostFiles, NamesWithoutDriveRootAreRelativeToTheHostDirectory) {
    ASSERT_EQ(chdir(root.c_str()), 0);
    EXPECT_EQ(host_path_of("sub\\deep.c"), "Sub/Deep.c");
    EXPECT_EQ(host_path_of("c:sub\\deep.c"), "Sub/Deep.c");
    EXPECT_EQ(read_through_host("readme.txt"), "readme\n");
    EXPECT_EQ(host_path_of(""), "<failed>");
}

TEST(HostNames, OverlongNamesFailWithoutOverflow) {
    const std::string long_component = "c:\\tmp\\" + std::string(NAME_MAX + 1, 'x');
    std::string deep = "c:";
    while (deep.size() <= PATH_MAX + 8) deep += "\\tmp\\..";
    char out[PATH_MAX + 8];
    for (const std::string& name : {long_component, deep}) {
        errno = 0;
        EXPECT_FALSE(editor_to_host_path(name.c_str(), out, sizeof out)) << name.size();
        EXPECT_EQ(errno, ENAMETOOLONG);
        EXPECT_EQ(host_open_read(name.c_str()), HOST_ERROR);
        EXPECT_FALSE(host_exists(name.c_str()));
    }
    char small[12];
    std::memset(small, '#', sizeof small);
    EXPECT_FALSE(editor_to_host_path("c:\\usr\\lib\\x", small, 8));
    EXPECT_EQ(std::string(small + 8, 4), "####");
}

// --- Reading and asking about files ----------------------------------------

TEST_F(HostFiles, OpensFilesCaseInsensitivelyAndTellsMissingFromFailed) {
    EXPECT_EQ(read_through_host(name("readme.txt")), "readme\n");
    EXPECT_EQ(read_through_host(name("sub\\deep.c")), "deep\n");
    EXPECT_EQ(read_through_host(name("link.c")), "deep\n");
    EXPECT_EQ(read_through_host(name("missing.txt")), "<-1>");
    EXPECT_EQ(read_through_host(name("nosuch\\x.txt")), "<-1>");
    EXPECT_EQ(read_through_host(name("readme.txt\\x")), "<-1>");  // a file used as a directory
    EXPECT_EQ(read_through_host(name("dangling.c")), "<-1>");
    EXPECT_EQ(read_through_host(name("sub")), "<read error>");
}

// A pipe would block the editor until some writer came, and a device may
// never end: neither is opened as a file.
TEST_F(HostFiles, PipesAndDevicesAreNotOpenedForReading) {
    ASSERT_EQ(mkfifo(at("pipe").c_str(), 0644), 0);
    const std::string pipe_name = name("pipe");
    const ChildResult child = run_in_child([&pipe_name]() -> std::string {
        alarm(5);  // a blocked open ends the child instead of the test
        return std::to_string(host_open_read(pipe_name.c_str())) + " " +
               std::to_string(host_open_read("c:\\dev\\zero"));
    });
    EXPECT_EQ(child.status, 0);
    EXPECT_EQ(child.output, std::to_string(HOST_ERROR) + " " + std::to_string(HOST_ERROR));
}

TEST_F(HostFiles, AnswersQuestionsAboutFiles) {
    struct Case {
        const char* relative;
        bool exists;
        bool directory;
    };
    const Case cases[] = {
        {"readme.txt", true, false},  {"SUB", true, true},       {"link.c", true, false},
        {"dangling.c", false, false}, {"missing", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host_exists(name(c.relative).c_str()), c.exists) << c.relative;
        EXPECT_EQ(host_is_directory(name(c.relative).c_str()), c.directory) << c.relative;
    }
}

TEST_F(HostFiles, ReadOnlyMeansNoWriteBitEvenForRoot) {
    struct Case {
        mode_t mode;
        bool readonly;
    };
    const Case cases[] = {{0444, true},  {0400, true},  {0000, true},  {0555, true},
                          {0644, false}, {0200, false}, {0020, false}, {0002, false}};
    for (const Case& c : cases) {
        ASSERT_EQ(chmod(at("Sub/Deep.c").c_str(), c.mode), 0);
        EXPECT_EQ(host_is_readonly(name("sub\\deep.c").c_str()), c.readonly) << std::oct << c.mode;
        EXPECT_EQ(host_is_readonly(name("link.c").c_str()), c.readonly) << std::oct << c.mode;
    }
    EXPECT_FALSE(host_is_readonly(name("missing").c_str()));
}

TEST_F(HostFiles, ModificationTimesGoPast2038) {
    const int64_t later = (int64_t{1} << 33) + 5;  // the year 2242
    const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(later), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, at("notes.txt").c_str(), times, 0), 0);
    FileStamp stamp{};
    EXPECT_TRUE(host_file_stamp(name("NOTES.TXT").c_str(), &stamp));
    EXPECT_EQ(stamp.seconds, later);
    FileStamp untouched{1, 2, 3, 4, 5};
    EXPECT_FALSE(host_file_stamp(name("missing").c_str(), &untouched));
    EXPECT_EQ(untouched, (FileStamp{1, 2, 3, 4, 5}));
}

// The stamp tells apart what whole seconds cannot: nanoseconds of one
// second, another size at the same time, another file renamed into place.
TEST_F(HostFiles, StampSeesChangesWithinASecond) {
    const std::string file = at("notes.txt");
    const auto stamp_at = [&](long nanoseconds) {
        const timespec times[2] = {{0, UTIME_OMIT}, {1700000000, nanoseconds}};
        EXPECT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
        FileStamp stamp{};
        EXPECT_TRUE(host_file_stamp(name("notes.txt").c_str(), &stamp));
        return stamp;
    };
    const FileStamp first = stamp_at(100);
    EXPECT_EQ(first.seconds, 1700000000);
    EXPECT_EQ(first.nanoseconds, 100);
    EXPECT_EQ(first.size, 6);
    EXPECT_EQ(first, stamp_at(100));
    EXPECT_NE(first, stamp_at(101));

    write_host_file(file, "notes, longer\n");
    EXPECT_NE(first, stamp_at(100));

    write_host_file(at("other"), "notes\n");
    ASSERT_EQ(rename(at("other").c_str(), file.c_str()), 0);
    const FileStamp replaced = stamp_at(100);
    EXPECT_EQ(replaced.size, first.size);
    EXPECT_NE(replaced.file_id, first.file_id);
    EXPECT_NE(first, replaced);
}

TEST_F(HostFiles, RenameReplacesAndRemoveDeletes) {
    EXPECT_TRUE(host_rename(name("notes.txt").c_str(), name("readme.txt").c_str()));
    EXPECT_EQ(read_host_file(at("ReadMe.TXT")), "notes\n");
    EXPECT_FALSE(host_exists(name("notes.txt").c_str()));
    EXPECT_TRUE(host_rename(name("readme.txt").c_str(), name("ReadMe.BAK").c_str()));
    EXPECT_EQ(read_host_file(at("readme.bak")), "notes\n");
    EXPECT_FALSE(host_rename(name("missing").c_str(), name("other").c_str()));
    EXPECT_TRUE(host_remove(name("README.BAK").c_str()));
    EXPECT_FALSE(host_exists(name("readme.bak").c_str()));
    EXPECT_FALSE(host_remove(name("missing").c_str()));
    EXPECT_FALSE(host_remove(name("sub").c_str()));
    EXPECT_TRUE(host_is_directory(name("sub").c_str()));
}

// --- Other drives -----------------------------------------------------------

TEST_F(HostFiles, OtherDrivesHoldNoFiles) {
    const std::string before = read_host_file(at("notes.txt"));
    for (const char drive : {'a', 'd', 'z'}) {
        // The same path as an existing file on C:.
        std::string other = name("notes.txt");
        other[0] = drive;
        SCOPED_TRACE(other);
        EXPECT_EQ(host_open_read(other.c_str()), HOST_NOT_FOUND);
        EXPECT_FALSE(host_exists(other.c_str()));
        EXPECT_FALSE(host_is_readonly(other.c_str()));
        FileStamp stamp{};
        EXPECT_FALSE(host_file_stamp(other.c_str(), &stamp));
        EXPECT_EQ(host_begin_write(other.c_str()), HOST_ERROR);
        EXPECT_FALSE(host_rename(other.c_str(), name("moved").c_str()));
        EXPECT_FALSE(host_remove(other.c_str()));
        std::string dir = home;
        dir[0] = drive;
        EXPECT_FALSE(host_change_directory(dir.c_str()));
        EXPECT_FALSE(host_is_directory(dir.c_str()));
        std::string visited;
        EXPECT_EQ(list_files((dir + "*.*").c_str(), collect_name, &visited), 0);
        EXPECT_EQ(visited, "");
    }
    EXPECT_EQ(read_host_file(at("notes.txt")), before);
}

TEST_F(HostFiles, DrivesAndTheCurrentDirectory) {
    ASSERT_EQ(chdir(root.c_str()), 0);
    EXPECT_EQ(host_current_drive(), 2);
    EXPECT_TRUE(host_select_drive(2));
    host_select_drive(3);
    char out[PATH_MAX];
    EXPECT_EQ(std::string(getcwd(out, sizeof out)), root);
    EXPECT_EQ(host_current_drive(), 2);
    ASSERT_TRUE(host_drive_directory(3, out, sizeof out));
    EXPECT_STREQ(out, "d:\\");
    EXPECT_FALSE(host_drive_directory(26, out, sizeof out));

    EXPECT_TRUE(host_change_directory(name("SUB").c_str()));
    EXPECT_EQ(std::string(getcwd(out, sizeof out)), at("Sub"));
    const std::string expected = name("sub");
    ASSERT_TRUE(host_drive_directory(2, out, sizeof out));
    EXPECT_EQ(out, expected);
    EXPECT_TRUE(host_drive_directory(2, out, expected.size() + 1));
    EXPECT_FALSE(host_drive_directory(2, out, expected.size()));  // one too short

    EXPECT_FALSE(host_change_directory(name("missing").c_str()));
    EXPECT_FALSE(host_change_directory(name("readme.txt").c_str()));
    EXPECT_EQ(std::string(getcwd(out, sizeof out)), at("Sub"));
    EXPECT_TRUE(host_change_directory("c:"));
    EXPECT_EQ(std::string(getcwd(out, sizeof out)), "/");
}

// --- Directory searches -----------------------------------------------------

TEST_F(HostFiles, ListsPlainVisibleFilesMatchingDosWildcardsInNameOrder) {
    struct Case {
        const char* pattern;  // after the directory's name
        const char* names;
    };
    const Case cases[] = {
        {"*.*", "a.c,B.C,link.c,Locked.txt,makefile,notes.txt,ReadMe.TXT"},
        {"*", "a.c,B.C,link.c,Locked.txt,makefile,notes.txt,ReadMe.TXT"},
        {"**.*", "a.c,B.C,link.c,Locked.txt,makefile,notes.txt,ReadMe.TXT"},
        {"*.c", "a.c,B.C,link.c"},
        {"?.c", "a.c,B.C"},
        {"?.", ""},
        {"*.TXT", "Locked.txt,notes.txt,ReadMe.TXT"},
        {"readme.*", "ReadMe.TXT"},
        {"makefile.*", "makefile"},
        {"*.", "makefile"},
        {"n*s.t?t", "notes.txt"},
        {"*.h", ""},
        {"sub\\*.*", "Deep.c,up.txt"},  // a link to a file counts as the file
        {"SUB/*.C", "Deep.c"},
        {"nosuch\\*.*", ""},
        {"readme.txt\\*.*", ""},
    };
    for (const Case& c : cases) {
        std::string visited;
        const int count = list_files(name(c.pattern).c_str(), collect_name, &visited);
        EXPECT_EQ(visited, c.names) << c.pattern;
        EXPECT_EQ(count, visited.empty() ? 0 : std::count(visited.begin(), visited.end(), ',') + 1);
    }
}

TEST_F(HostFiles, ListsTheCurrentDirectoryForPatternsWithoutOne) {
    ASSERT_EQ(chdir(root.c_str()), 0);
    for (const char* pattern : {"*.c", "c:*.c"}) {
        std::string visited;
        EXPECT_EQ(list_files(pattern, collect_name, &visited), 3);
        EXPECT_EQ(visited, "a.c,B.C,link.c") << pattern;
    }
}

// --- Saving -----------------------------------------------------------------

TEST_F(HostFiles, WritesNewFilesWithTheUsualMode) {
    const mode_t old_mask = umask(027);
    EXPECT_TRUE(write_through_host(name("Fresh.TXT"), "fresh\n"));
    umask(old_mask);
    struct stat info;
    ASSERT_EQ(stat(at("fresh.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(read_host_file(at("fresh.txt")), "fresh\n");
    EXPECT_EQ(all_entries(),
              ".hidden,B.C,Locked.txt,ReadMe.TXT,Sub,a.c,dangling.c,dir.c,"
              "fresh.txt,link.c,makefile,notes.txt");
}

TEST_F(HostFiles, ReplacesFilesKeepingModeOwnerAndSpelling) {
    ASSERT_EQ(chown(at("ReadMe.TXT").c_str(), 1234, 5678), 0);  // before chmod: it clears set-id
    ASSERT_EQ(chmod(at("ReadMe.TXT").c_str(), 04751), 0);
    std::string big(3'000'000, 'x');  // more than one write call may take
    big += "end\n";
    EXPECT_TRUE(write_through_host(name("readme.txt"), big));
    EXPECT_EQ(read_host_file(at("ReadMe.TXT")), big);
    struct stat info;
    ASSERT_EQ(stat(at("ReadMe.TXT").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 04751u);
    EXPECT_EQ(info.st_uid, 1234u);
    EXPECT_EQ(info.st_gid, 5678u);
    // A read-only file is refused and stays as it was.
    EXPECT_FALSE(write_through_host(name("locked.txt"), "overwritten\n"));
    EXPECT_EQ(read_host_file(at("Locked.txt")), "locked\n");
    EXPECT_TRUE(host_is_readonly(name("locked.txt").c_str()));
    EXPECT_EQ(all_entries(),
              ".hidden,B.C,Locked.txt,ReadMe.TXT,Sub,a.c,dangling.c,dir.c,"
              "link.c,makefile,notes.txt");
}

TEST_F(HostFiles, WritingThroughALinkReplacesTheFileItPointsTo) {
    struct Case {
        const char* link;    // the name written to
        const char* target;  // host file that must get the text
        const char* points_to;
    };
    const Case cases[] = {
        {"link.c", "Sub/Deep.c", "Sub/Deep.c"},
        {"sub\\up.txt", "notes.txt", "../notes.txt"},
        {"dangling.c", "gone.c", "gone.c"},  // the file the link names is made
    };
    for (const Case& c : cases) {
        const std::string text = std::string("through ") + c.link + "\n";
        EXPECT_TRUE(write_through_host(name(c.link), text)) << c.link;
        EXPECT_EQ(read_host_file(at(c.target)), text);
        char link_text[PATH_MAX] = "";
        const std::string link_path = host_path_of(name(c.link));
        ASSERT_GT(readlink(link_path.c_str(), link_text, sizeof link_text - 1), 0) << c.link;
        EXPECT_STREQ(link_text, c.points_to);
    }
    EXPECT_EQ(all_entries("Sub"), "Deep.c,up.txt");
}

// The editor's own files (backups, logs, their list) never write where a
// link planted at their name points: the link itself is replaced.
TEST_F(HostFiles, OwnFilesReplaceALinkAtTheirNameAndLeaveItsTargetAlone) {
    ASSERT_EQ(mkdir(at("other").c_str(), 0755), 0);
    make_host_file(at("other/victim.txt"), "victim\n", 0600);
    ASSERT_EQ(symlink("other/victim.txt", at("f.bak").c_str()), 0);
    ASSERT_EQ(symlink("other/made.txt", at("f.%%t").c_str()), 0);  // dangling
    for (const char* own : {"f.bak", "f.%%t"}) {
        const int handle = host_begin_write_here(name(own).c_str());
        ASSERT_GE(handle, 0) << own;
        ASSERT_EQ(host_write(handle, "mine\n", 5), 5);
        ASSERT_TRUE(host_commit_write(handle)) << own;
        struct stat info;
        ASSERT_EQ(lstat(at(own).c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode)) << own;
        EXPECT_EQ(read_host_file(at(own)), "mine\n") << own;
    }
    EXPECT_EQ(read_host_file(at("other/victim.txt")), "victim\n");
    EXPECT_EQ(all_entries("other"), "victim.txt");
    // A directory or a read-only file at the name is still refused.
    EXPECT_LT(host_begin_write_here(name("sub").c_str()), 0);
    EXPECT_LT(host_begin_write_here(name("locked.txt").c_str()), 0);
}

TEST_F(HostFiles, LinkTargetsAreToldForLinksOnly) {
    struct Case {
        const char* name;
        bool link;
        std::string target;
    };
    const Case cases[] = {
        {"link.c", true, "sub\\deep.c"},
        {"dangling.c", true, "gone.c"},
        {"sub\\up.txt", true, "notes.txt"},
        {"notes.txt", false, ""},
        {"missing", false, ""},
    };
    for (const Case& c : cases) {
        char out[PATH_MAX] = "x";
        EXPECT_EQ(host_link_target(name(c.name).c_str(), out, sizeof out), c.link) << c.name;
        EXPECT_EQ(out, c.link ? name(c.target) : std::string()) << c.name;
    }
}

// Host names are UTF-8, the editor's code page 437: a name the code page can
// spell is spelled so, any other keeps its bytes behind "|" escapes; both
// ways give back the host name exactly.
TEST_F(HostFiles, NamesCrossBetweenCodePage437AndUtf8BothWays) {
    struct Case {
        const char* host;    // UTF-8 (or not) on disk
        const char* editor;  // its name in the editor, under the test directory
    };
    const Case cases[] = {
        {"caf\xc3\xa9.txt", "caf\x82.txt"},     // é has a code page form
        {"\xc3\x89t\xc3\xa9", "\x90t\x82"},     // É and é
        {"\xe6\x97\xa5.txt", "|e6|97|a5.txt"},  // a character it lacks
        {"bad\xff.txt", "bad|ff.txt"},          // no UTF-8 at all
        {"pipe|x", "pipe|7cx"},                 // the escape itself
        {"back\\slash", "back|5cslash"},        // no separator
    };
    for (const Case& c : cases) {
        make_host_file(at(c.host), std::string(c.host) + "\n");
        EXPECT_EQ(editor_name_of(at(c.host)), name(c.editor)) << c.host;
        EXPECT_EQ(host_path_of(name(c.editor)), at(c.host)) << c.editor;
        EXPECT_EQ(read_through_host(name(c.editor)), std::string(c.host) + "\n") << c.editor;
        std::string listed;
        ASSERT_TRUE(host_list_directory(home.c_str(), collect_name, &listed));
        EXPECT_NE(("," + listed + ",").find("," + std::string(c.editor) + ","), std::string::npos)
            << listed;
    }
    // A new file typed in the code page is made under its UTF-8 name, beside
    // no byte-for-byte twin.
    EXPECT_TRUE(write_through_host(name("na\xa4ve.txt"), "new\n"));
    EXPECT_EQ(read_host_file(at("na\xc3\xb1ve.txt")), "new\n");
    // A command-line name keeps its capitals for the editor to resolve.
    char argument[PATH_MAX];
    ASSERT_TRUE(
        host_argument_to_editor("Dir/caf\xc3\xa9 \xe6\x97\xa5.txt", argument, sizeof argument));
    EXPECT_STREQ(argument, "Dir/caf\x82 |e6|97|a5.txt");
}

// Notes.txt beside notes.txt: the exact spelling reaches its own file, and
// the one a lower-case name would miss is named with its capitals escaped.
TEST_F(HostFiles, TwinsDifferingInCaseAreEachReachable) {
    make_host_file(at("Notes.txt"), "capital\n");
    char out[PATH_MAX];
    ASSERT_TRUE(host_spelled_name(name("Notes.txt").c_str(), out, sizeof out));
    EXPECT_EQ(std::string(out), name("|4eotes.txt"));
    EXPECT_EQ(read_through_host(out), "capital\n");
    ASSERT_TRUE(host_spelled_name(name("NOTES.TXT").c_str(), out, sizeof out));
    EXPECT_EQ(std::string(out), name("notes.txt"));  // no such spelling: the usual rule
    EXPECT_EQ(read_through_host(name("notes.txt")), "notes\n");
    ASSERT_TRUE(host_spelled_name(name("README.txt").c_str(), out, sizeof out));
    EXPECT_EQ(std::string(out), name("readme.txt"));  // one file whatever the case
    std::string listed;
    ASSERT_TRUE(host_list_directory(home.c_str(), collect_name, &listed));
    EXPECT_NE(("," + listed + ",").find(",|4eotes.txt,"), std::string::npos) << listed;
    EXPECT_NE(("," + listed + ",").find(",notes.txt,"), std::string::npos) << listed;
    // A directory twin in a path keeps its capitals too.
    ASSERT_EQ(mkdir(at("sub").c_str(), 0755), 0);
    EXPECT_EQ(editor_name_of(at("Sub/Deep.c")), name("|53ub\\deep.c"));
    EXPECT_EQ(host_path_of(name("|53ub\\deep.c")), at("Sub/Deep.c"));
}

std::string final_name_of(const std::string& name) {
    char out[PATH_MAX + 3];
    return host_final_name(name.c_str(), out, sizeof out) ? out : "<failed>";
}

TEST_F(HostFiles, FinalNamesFollowLinksSoThatBackupsLeaveLinksAlone) {
    EXPECT_EQ(final_name_of(name("LINK.C")), name("sub\\deep.c"));
    EXPECT_EQ(final_name_of(name("sub\\up.txt")), name("notes.txt"));
    EXPECT_EQ(final_name_of(name("dangling.c")), name("gone.c"));
    EXPECT_EQ(final_name_of(name("notes.txt")), name("notes.txt"));
    EXPECT_EQ(final_name_of(name("missing")), name("missing"));
    EXPECT_EQ(final_name_of("d:\\x"), "<failed>");
    // A backup made the safe way: the linked file is renamed, then the save
    // through the link puts the new text where the old one was.
    const std::string target = final_name_of(name("link.c"));
    ASSERT_TRUE(host_rename(target.c_str(), name("sub\\deep.bak").c_str()));
    EXPECT_TRUE(write_through_host(name("link.c"), "new\n"));
    EXPECT_EQ(read_host_file(at("Sub/Deep.c")), "new\n");
    EXPECT_EQ(read_host_file(at("Sub/deep.bak")), "deep\n");
    struct stat info;
    ASSERT_EQ(lstat(at("link.c").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
}

TEST_F(HostFiles, AbandonedOrRefusedWritesLeaveEverythingAsItWas) {
    const int handle = host_begin_write(name("notes.txt").c_str());
    ASSERT_GE(handle, 0);
    EXPECT_EQ(host_write(handle, "new", 3), 3);
    // Reading goes on while a file is being written.
    EXPECT_EQ(read_through_host(name("readme.txt")), "readme\n");
    host_abandon_write(handle);
    EXPECT_EQ(read_host_file(at("notes.txt")), "notes\n");

    // A wildcard is no part of a file name: a listing's pattern is never
    // written as a file of that name.
    for (const char* refused : {"sub", "nosuch\\x.txt", "readme.txt\\x", "*.txt", "a?.c"}) {
        EXPECT_EQ(host_begin_write(name(refused).c_str()), HOST_ERROR) << refused;
    }
    EXPECT_EQ(host_begin_write("c:\\dev\\null"), HOST_ERROR);  // never replace a device
    EXPECT_EQ(all_entries(),
              ".hidden,B.C,Locked.txt,ReadMe.TXT,Sub,a.c,dangling.c,dir.c,"
              "link.c,makefile,notes.txt");
}

TEST_F(HostFiles, AFailedRenameRemovesTheTemporaryFile) {
    const int handle = host_begin_write(name("notes.txt").c_str());
    ASSERT_GE(handle, 0);
    EXPECT_EQ(host_write(handle, "new\n", 4), 4);
    // The target turns into a directory before the commit: rename(2) refuses.
    ASSERT_EQ(rename(at("notes.txt").c_str(), at("kept.txt").c_str()), 0);
    ASSERT_EQ(mkdir(at("notes.txt").c_str(), 0755), 0);
    EXPECT_FALSE(host_commit_write(handle));
    EXPECT_EQ(read_host_file(at("kept.txt")), "notes\n");
    EXPECT_EQ(all_entries(),
              ".hidden,B.C,Locked.txt,ReadMe.TXT,Sub,a.c,dangling.c,dir.c,"
              "kept.txt,link.c,makefile,notes.txt");
}

TEST_F(HostFiles, AFullDiskLeavesTheOldFileByteForByte) {
    const std::string before = read_host_file(at("notes.txt"));
    const std::string name_text = name("notes.txt");
    const ChildResult child = run_in_child([&name_text]() -> std::string {
        // A file-size limit stands in for a full disk: writes past it fail.
        if (!limit_file_size(4)) return "no size limit";
        const std::string text(100, 'z');
        const int handle = host_begin_write(name_text.c_str());
        if (handle < 0) return "begin refused";
        if (host_write(handle, text.data(), 100) >= 0) return "write past the limit succeeded";
        // Even a caller that goes on after the error does not get the file in place.
        if (host_commit_write(handle)) return "commit succeeded";
        return "";
    });
    EXPECT_EQ(child.status, 0);
    EXPECT_EQ(child.output, "");
    EXPECT_EQ(read_host_file(at("notes.txt")), before);
    EXPECT_EQ(all_entries(),
              ".hidden,B.C,Locked.txt,ReadMe.TXT,Sub,a.c,dangling.c,dir.c,"
              "link.c,makefile,notes.txt");
}

// A save that died half-way leaves ".name.~PID-xxxxxx"; the next save of the
// same file removes those whose process is gone, and nothing else: not the
// temporary file of an editor still running, not other files' nor names of
// another shape.
TEST_F(HostFiles, ASaveRemovesTemporaryFilesOfDeadProcessesOnly) {
    const pid_t dead = fork();
    if (dead == 0) _exit(0);
    ASSERT_GT(dead, 0);
    ASSERT_EQ(waitpid(dead, nullptr, 0), dead);
    const pid_t live = fork();
    if (live == 0) {
        pause();
        _exit(0);
    }
    ASSERT_GT(live, 0);
    const std::string dead_id = std::to_string(dead);
    const std::string live_id = std::to_string(live);
    const std::string own_id = std::to_string(getpid());
    const std::vector<std::string> kept = {
        ".notes.txt.~" + live_id + "-abc123",  // an editor still saving
        ".notes.txt.~" + own_id + "-abc123",   // this process's own
        ".notes.txt.~abc123",                  // not this naming
        ".notes.txt.~" + dead_id + "-ABC123",
        ".notes.txt.~" + dead_id + "-abc123x",
        ".readme.txt.~" + dead_id + "-abc123",  // another file's
        "notes.txt.~" + dead_id + "-abc123",
    };
    for (const std::string& n : kept) make_host_file(at(n), "kept");
    make_host_file(at(".notes.txt.~" + dead_id + "-abc123"), "stale");
    make_host_file(at(".notes.txt.~" + dead_id + "-zz9999"), "stale");
    ASSERT_EQ(mkdir(at(".notes.txt.~" + dead_id + "-dir000").c_str(), 0755), 0);

    EXPECT_TRUE(write_through_host(name("notes.txt"), "saved\n"));
    kill(live, SIGKILL);
    waitpid(live, nullptr, 0);
    EXPECT_EQ(read_host_file(at("notes.txt")), "saved\n");
    for (const std::string& n : kept) EXPECT_TRUE(host_file_exists(at(n))) << n;
    EXPECT_FALSE(host_file_exists(at(".notes.txt.~" + dead_id + "-abc123")));
    EXPECT_FALSE(host_file_exists(at(".notes.txt.~" + dead_id + "-zz9999")));
    EXPECT_TRUE(host_is_directory_path(at(".notes.txt.~" + dead_id + "-dir000")));
}

TEST_F(HostFiles, AnUnwritableDirectoryRefusesTheSaveAndKeepsTheFile) {
    // Root writes anywhere, so the attempt is made as an ordinary user.
    ASSERT_EQ(chmod(at("Sub").c_str(), 0555), 0);
    const std::string target = name("sub\\deep.c");
    const std::string backup = name("sub\\deep.bak");
    const ChildResult child = run_in_child([&target, &backup]() -> std::string {
        if (!drop_root()) return "still root";
        if (host_begin_write(target.c_str()) != HOST_ERROR) return "begin allowed";
        if (host_rename(target.c_str(), backup.c_str())) return "rename allowed";
        if (host_is_readonly(target.c_str())) return "read-only";  // the file itself is writable
        return "";
    });
    EXPECT_EQ(child.status, 0);
    EXPECT_EQ(child.output, "");
    EXPECT_EQ(read_host_file(at("Sub/Deep.c")), "deep\n");
    EXPECT_EQ(all_entries("Sub"), "Deep.c,up.txt");
}

// --- Home -------------------------------------------------------------------

TEST(HostHome, ComesFromHomeInTheEditorsForm) {
    const char* saved = std::getenv("HOME");
    const std::string kept = saved != nullptr ? saved : "";
    struct Case {
        const char* value;  // null: unset
        const char* home;   // null: none
    };
    const Case cases[] = {
        {"/root", "c:\\root"}, {"/home/Ann/", "c:\\home\\ann"}, {"/", "c:\\"},
        {"", nullptr},         {"relative/dir", nullptr},       {nullptr, nullptr},
    };
    for (const Case& c : cases) {
        if (c.value != nullptr) {
            setenv("HOME", c.value, 1);
        } else {
            unsetenv("HOME");
        }
        const char* home = host_home_directory();
        EXPECT_EQ(home != nullptr ? std::string(home) : "<none>",
                  c.home != nullptr ? c.home : "<none>")
            << (c.value != nullptr ? c.value : "unset");
    }
    if (saved != nullptr) {
        setenv("HOME", kept.c_str(), 1);
    } else {
        unsetenv("HOME");
    }
}

}  // namespace
