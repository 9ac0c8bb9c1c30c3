// Saving: the one backup per visit, write-file, LF-only C files, the
// changed-on-disk checks, and saves that fail without losing anything.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "core/base/memory.h"
#include "core/command/echo.h"
#include "core/edit/replace_text.h"
#include "core/files/file_io.h"
#include "core/files/file_names.h"
#include "core/files/save.h"
#include "core/text/line_edit.h"
#include "core/text/records.h"
#include "tests/support/harness.h"
#include "tests/support/temp_dir.h"

namespace {

// The current buffer as a visit leaves it: the file's lines, its name and
// time, a backup due, dot at the start.
void visit(const std::string& path) {
    Buffer* bp = current_buffer;
    ASSERT_EQ(fio_open_read(path.c_str()), FS_OK);
    for (;;) {
        unsigned char* text = nullptr;
        int32_t length = 0;
        const int status = fio_read_long_line(&text, &length);
        ASSERT_TRUE(status == FS_OK || status == FS_EOF);
        append_line(bp, reinterpret_cast<const char*>(text), size_t(length));
        mem_release(text);
        if (status == FS_EOF) break;
    }
    fio_close();
    std::snprintf(bp->file_name, sizeof bp->file_name, "%s", path.c_str());
    file_mtime(path.c_str(), &bp->file_time);
    bp->flags = BUF_BACKUP_DUE;
    Window* wp = current_window;
    wp->top_line = wp->dot_line = first_line(bp);
    wp->dot_offset = 0;
    wp->flags |= WIN_HARD;
}

class Save : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("HOME", dir.host.c_str(), 1);
        start_editor();
    }
    uint16_t flags() {
        run_until_idle();
        return current_buffer->flags;
    }
    // The file as the typed keys left it.
    std::string on_disk(const std::string& name) {
        run_until_idle();
        return read_host_file(dir.host_path(name));
    }
    bool on_disk_exists(const std::string& name) {
        run_until_idle();
        return host_file_exists(dir.host_path(name));
    }
    std::string file_name() {
        run_until_idle();
        return current_buffer->file_name;
    }
    TempDir dir{"save"};
};

TEST_F(Save, FirstSaveOfAVisitRenamesTheFileToItsBackup) {
    write_host_file(dir.host_path("foo.c"), "old\r\n");
    write_host_file(dir.host_path("foo.bak"), "an older backup");
    visit(dir.path("foo.c"));
    type_text("x");
    type_keys("C-x C-s");
    EXPECT_EQ(echo_line(), "Wrote " + dir.path("foo.c"));
    EXPECT_EQ(on_disk("foo.bak"), "old\r\n");
    EXPECT_EQ(on_disk("foo.c"), "xold\r\n");
    EXPECT_EQ(flags() & (BUF_CHANGED | BUF_BACKUP_DUE | BUF_LOG_PENDING), 0);
    EXPECT_EQ(current_buffer->file_time, host_file_time(dir.host_path("foo.c")));

    type_text("y");
    type_keys("C-x C-s");
    EXPECT_EQ(echo_line(), "Wrote " + dir.path("foo.c"));
    EXPECT_EQ(on_disk("foo.bak"), "old\r\n");
    EXPECT_EQ(on_disk("foo.c"), "xyold\r\n");
    EXPECT_EQ(beep_count(), 0);
}

TEST(SaveNames, BackupNameFromTheExtensionOfTheFileName) {
    struct Case {
        const char* name;
        const char* backup;
    };
    const Case cases[] = {
        {"c:\\src\\foo.c", "c:\\src\\foo.bak"},
        {"c:\\src\\readme", "c:\\src\\readme.bak"},
        {"c:\\my.dir\\readme", "c:\\my.dir\\readme.bak"},
        {"c:\\home\\ann\\.config\\makefile", "c:\\home\\ann\\.config\\makefile.bak"},
        {"c:\\home\\ann\\.profile", "c:\\home\\ann\\.profile.bak"},
        {"readme.txt", "readme.bak"},
        {"c:\\src\\foo.bak", "c:\\src\\foo.bak"},
        {"c:\\src\\a.b.c", "c:\\src\\a.b.bak"},
    };
    for (const Case& c : cases) {
        char out[FILE_NAME_SIZE];
        backup_name(c.name, out, sizeof out);
        EXPECT_STREQ(out, c.backup) << c.name;
    }
    char small[8];
    backup_name("c:\\readme", small, sizeof small);
    EXPECT_STREQ(small, "");
}

TEST_F(Save, ReadmeInADottedDirectoryBacksUpInsideIt) {
    std::filesystem::create_directory(dir.host_path("my.dir"));
    write_host_file(dir.host_path("my.dir/readme"), "text");
    write_host_file(dir.host_path("my.bak"), "somebody else's");
    visit(dir.path("my.dir\\readme"));
    type_text("new ");
    type_keys("C-x C-s");
    EXPECT_EQ(on_disk("my.dir/readme.bak"), "text");
    EXPECT_EQ(on_disk("my.dir/readme"), "new text");
    EXPECT_EQ(on_disk("my.bak"), "somebody else's") << "a file outside the directory was replaced";
}

TEST_F(Save, SavingABackupFileAsksFirst) {
    write_host_file(dir.host_path("foo.bak"), "b");
    visit(dir.path("foo.bak"));
    type_text("x");
    type_keys("C-x C-s");
    EXPECT_EQ(echo_when_keys_ran_out(), "Backup error, save anyway? (yes or no)");
    EXPECT_EQ(on_disk("foo.bak"), "b");

    const int beeps = beep_count();
    type_keys("C-x C-s n o RET");
    EXPECT_EQ(flags() & BUF_CHANGED, BUF_CHANGED);
    EXPECT_EQ(beep_count(), beeps + 1);
    EXPECT_EQ(on_disk("foo.bak"), "b");

    type_keys("C-x C-s y e s RET");
    EXPECT_EQ(echo_line(), "Wrote " + dir.path("foo.bak"));
    EXPECT_EQ(on_disk("foo.bak"), "xb");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.host), {}), 1);
}

TEST_F(Save, NothingToSaveAndNoFileName) {
    write_host_file(dir.host_path("same.txt"), "same");
    visit(dir.path("same.txt"));
    type_keys("C-x C-s");
    EXPECT_EQ(echo_line(), "(No changes need to be saved)");
    EXPECT_EQ(beep_count(), 0);
    EXPECT_FALSE(on_disk_exists("same.bak"));

    current_buffer->file_name[0] = '\0';
    type_text("x");
    type_keys("C-x C-s");
    EXPECT_EQ(echo_line(), "No file name");
    EXPECT_EQ(beep_count(), 1);
}

TEST_F(Save, FileChangedOnDiskAsksBeforeOverwriting) {
    write_host_file(dir.host_path("f.txt"), "mine");
    visit(dir.path("f.txt"));
    type_text("x");
    write_host_file(dir.host_path("f.txt"), "theirs");
    touch_later(dir.host_path("f.txt"));
    type_keys("C-x C-s");
    EXPECT_EQ(echo_when_keys_ran_out(), "File changed on disk; overwrite? (yes or no)");
    type_keys("C-x C-s n o RET");
    run_until_idle();
    EXPECT_EQ(on_disk("f.txt"), "theirs");
    EXPECT_TRUE(current_buffer->flags & BUF_CHANGED);

    type_keys("C-x C-s y e s RET");
    EXPECT_EQ(echo_line(), "Wrote " + dir.path("f.txt"));
    EXPECT_EQ(on_disk("f.txt"), "xmine");

    // Unchanged, but the disk moved on again: the question still comes first.
    touch_later(dir.host_path("f.txt"));
    type_keys("C-x C-s y e s RET");
    EXPECT_EQ(echo_line(), "(No changes need to be saved)");
}

// Another program's change within the same second is a change: a new time
// a nanosecond on, another size at the very same time, or another file put
// in place by a rename with the same size and time.
TEST_F(Save, ChangesWithinTheSameSecondAreNoticed) {
    std::string host;
    const auto set_time = [&](long nanoseconds) {
        const timespec times[2] = {{0, UTIME_OMIT}, {1700000000, nanoseconds}};
        ASSERT_EQ(utimensat(AT_FDCWD, host.c_str(), times, 0), 0);
    };
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"a nanosecond later", [&] { set_time(501); }},
        {"another size",
         [&] {
             write_host_file(host, "theirs, longer");
             set_time(500);
         }},
        {"renamed into place",
         [&] {
             write_host_file(host + ".new", "THEIRS");
             const timespec times[2] = {{0, UTIME_OMIT}, {1700000000, 500}};
             ASSERT_EQ(utimensat(AT_FDCWD, (host + ".new").c_str(), times, 0), 0);
             ASSERT_EQ(rename((host + ".new").c_str(), host.c_str()), 0);
         }},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "f" + std::to_string(++n) + ".txt";
        host = dir.host_path(name);
        write_host_file(host, "theirs");
        set_time(500);
        file_command("C-x C-f", dir.path(name));
        type_text("x");
        c.change();
        type_keys("C-x C-s");
        EXPECT_EQ(echo_when_keys_ran_out(), "File changed on disk; overwrite? (yes or no)");
        type_keys("n o RET");
        run_until_idle();
        EXPECT_NE(read_host_file(host), "xtheirs");
    }
}

TEST_F(Save, BackupOptionAndTheOneBackupPerVisit) {
    struct Case {
        const char* keys;
        const char* message;
        bool on;
    };
    const Case cases[] = {
        {"", "Backup files disabled", false},       {"", "Backup files enabled", true},
        {"C-u 0 ", "Backup files disabled", false}, {"C-u 3 ", "Backup files enabled", true},
        {"C-u - ", "Backup files disabled", false}, {"C-u ", "Backup files enabled", true},
    };
    for (const Case& c : cases) {
        type_keys(c.keys);
        type_command("make-backup-files");
        EXPECT_EQ(echo_line(), c.message) << c.keys;
        EXPECT_EQ(make_backups, c.on) << c.keys;
    }
    // A save with backups off uses up the backup of the visit.
    write_host_file(dir.host_path("n.txt"), "n");
    visit(dir.path("n.txt"));
    type_command("make-backup-files");
    type_text("1");
    type_keys("C-x C-s");
    type_command("make-backup-files");
    type_text("2");
    type_keys("C-x C-s");
    EXPECT_EQ(echo_line(), "Wrote " + dir.path("n.txt"));
    EXPECT_EQ(on_disk("n.txt"), "12n");
    EXPECT_FALSE(on_disk_exists("n.bak"));
}

TEST_F(Save, LfOnlyForCBuffersWhenAsked) {
    write_host_file(dir.host_path("x.c"), "a\nb\n");
    visit(dir.path("x.c"));
    type_text("1");
    type_keys("C-x C-s");
    EXPECT_EQ(on_disk("x.c"), "1a\r\nb\r\n");

    type_command("toggle-just-write-newline");
    EXPECT_EQ(echo_line(), "Newline only on write (not CR) for C/H files is enabled.");
    type_text("2");
    type_keys("C-x C-s");
    EXPECT_EQ(on_disk("x.c"), "12a\r\nb\r\n");  // not a C-mode buffer

    current_buffer->flags |= BUF_AUTO_CMODE;
    type_text("3");
    type_keys("C-x C-s");
    EXPECT_EQ(on_disk("x.c"), "123a\nb\n");

    type_command("toggle-just-write-newline");
    EXPECT_EQ(echo_line(), "Newline only on write (not CR) for C/H files is disabled.");
    type_text("4");
    type_keys("C-x C-s");
    EXPECT_EQ(on_disk("x.c"), "1234a\r\nb\r\n");
}

TEST_F(Save, TimestampCheckBeforeEditing) {
    write_host_file(dir.host_path("t.txt"), "abc");
    visit(dir.path("t.txt"));
    touch_later(dir.host_path("t.txt"));
    type_text("1");  // checking is off: no question
    EXPECT_EQ(buffer_text(), "1abc");

    type_command("toggle-check-file-timestamp");
    EXPECT_EQ(echo_line(), "Timestamp checking is enabled during editting.");
    touch_later(dir.host_path("t.txt"));
    const int beeps = beep_count();
    type_text("x");
    EXPECT_EQ(echo_when_keys_ran_out(), "File changed on disk! Edit this file? (yes or no)");
    EXPECT_EQ(buffer_text(), "1abc");
    EXPECT_GT(beep_count(), beeps);

    type_text("xno");
    type_keys("RET");
    EXPECT_EQ(buffer_text(), "1abc");

    type_text("xyes");
    type_keys("RET");
    EXPECT_EQ(buffer_text(), "1xabc");
    EXPECT_EQ(echo_line(), "Timestamp synced.");
    EXPECT_EQ(current_buffer->file_time, host_file_time(dir.host_path("t.txt")));
    type_text("y");
    EXPECT_EQ(buffer_text(), "1xyabc");

    type_command("toggle-check-file-timestamp");
    EXPECT_EQ(echo_line(), "Timestamp checking is disabled during editting.");
}

TEST_F(Save, SaveClearsTouchedMarksAndForgetsTheLog) {
    write_host_file(dir.host_path("l.txt"), "one\r\ntwo");
    write_host_file(dir.host_path("l.%%t"), "log");
    visit(dir.path("l.txt"));
    std::snprintf(current_buffer->log_name, FILE_NAME_SIZE, "%s", dir.path("l.%%t").c_str());
    type_keys("x C-n y");
    run_until_idle();
    current_buffer->flags |= BUF_LOGGED;
    EXPECT_TRUE(first_line(current_buffer)->flags & LINE_TOUCHED);
    type_keys("C-x C-s");
    EXPECT_EQ(echo_line(), "Wrote " + dir.path("l.txt"));
    for (Line* lp = first_line(current_buffer); lp != current_buffer->header; lp = lp->next)
        EXPECT_FALSE(lp->flags & LINE_TOUCHED);
    EXPECT_FALSE(on_disk_exists("l.%%t"));
    EXPECT_STREQ(current_buffer->log_name, "");
    EXPECT_FALSE(current_buffer->flags & BUF_LOGGED);
    EXPECT_FALSE(on_disk_exists("morvax.inc"));
}

TEST_F(Save, WriteFileOffersTheDirectoryWithoutAFileName) {
    type_keys("C-x C-w");
    EXPECT_EQ(echo_when_keys_ran_out(), std::string("Write file: ") + cwd_with_slash());
}

TEST_F(Save, WriteFileOffersTheFileName) {
    write_host_file(dir.host_path("a.txt"), "a");
    visit(dir.path("a.txt"));
    type_keys("C-x C-w");
    EXPECT_EQ(echo_when_keys_ran_out(), "Write file: " + dir.path("a.txt"));
}

TEST_F(Save, WriteFileGivesTheBufferItsNewFileWithoutBackup) {
    write_host_file(dir.host_path("a.txt"), "a");
    write_host_file(dir.host_path("b.txt"), "old b");
    visit(dir.path("a.txt"));
    type_text("x");
    queue_file_command("C-x C-w", dir.path("B.TXT"));
    EXPECT_EQ(echo_line(), "Wrote " + dir.path("b.txt"));
    EXPECT_EQ(file_name(), dir.path("b.txt"));
    EXPECT_EQ(on_disk("b.txt"), "xa");
    EXPECT_EQ(on_disk("a.txt"), "a");
    EXPECT_EQ(flags() & (BUF_CHANGED | BUF_BACKUP_DUE), 0);
    EXPECT_EQ(current_buffer->file_time, host_file_time(dir.host_path("b.txt")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.host), {}), 2);
}

TEST_F(Save, WriteFileThatCannotBeWrittenChangesNothing) {
    write_host_file(dir.host_path("a.txt"), "a");
    visit(dir.path("a.txt"));
    type_text("x");
    queue_file_command("C-x C-w", "d:\\other.txt");
    EXPECT_EQ(echo_line(), "Cannot open file for writing");
    EXPECT_EQ(file_name(), dir.path("a.txt"));
    EXPECT_TRUE(flags() & BUF_CHANGED);

    std::snprintf(cwd_text, sizeof cwd_text, "%s", dir.editor.c_str());
    cwd = cwd_text;
    queue_file_command("C-x C-w", std::string(240, 'n'));
    EXPECT_EQ(echo_line(), "File name too long");
    EXPECT_EQ(file_name(), dir.path("a.txt"));
}

// Runs a save in a child process, after `limit` restricts what it may
// write, and returns the echo line and whether the buffer still counts as
// changed with its backup due.
std::string save_in_child(const char* keys, void (*limit)()) {
    return run_in_child([&] {
               limit();
               type_keys(keys);
               run_until_idle();
               std::string result = keys_ran_out() ? echo_when_keys_ran_out() : echo_line();
               const uint16_t f = current_buffer->flags;
               result += (f & BUF_CHANGED) ? "|changed" : "|saved";
               result += (f & BUF_BACKUP_DUE) ? "|backup due" : "";
               return result;
           })
        .output;
}

// As on a full disk: no file may grow past 1 KiB.
void small_files() {
    limit_file_size(1024);
}

// Root writes anywhere: the save is tried as an ordinary user.
void as_nobody() {
    if (!drop_root()) _exit(1);
}

// The file may not grow past 1 KiB (as on a full disk): the backup made
// for this save is put back, and the save can be tried again later.
TEST_F(Save, FailedSaveRestoresTheFileFromItsBackup) {
    write_host_file(dir.host_path("big.txt"), "old\r\n");
    visit(dir.path("big.txt"));
    const std::string line(3000, 'z');
    insert_text(line.c_str(), false);
    EXPECT_EQ(save_in_child("C-x C-s", small_files), "Write I/O error|changed|backup due");
    EXPECT_EQ(on_disk("big.txt"), "old\r\n");
    EXPECT_EQ(on_disk("big.bak"), "old\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.host), {}), 2);
}

// Not even the backup fits: that is asked about, and a save anyway fails
// the same way, with the old file and any older backup as they were.
TEST_F(Save, BackupThatCannotBeWritten) {
    const std::string old_text(2000, 'o');
    write_host_file(dir.host_path("big.txt"), old_text);
    write_host_file(dir.host_path("big.bak"), "older");
    visit(dir.path("big.txt"));
    type_text("x");
    run_until_idle();
    EXPECT_EQ(save_in_child("C-x C-s", small_files),
              "Backup error, save anyway? (yes or no)|changed|backup due");
    EXPECT_EQ(save_in_child("C-x C-s y e s RET", small_files),
              "Write I/O error|changed|backup due");
    EXPECT_EQ(on_disk("big.txt"), old_text);
    EXPECT_EQ(on_disk("big.bak"), "older");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.host), {}), 2);
}

// The backup is a copy: the file keeps its own name as the host spells it,
// its permission bits, and the symbolic links that point to it.
TEST_F(Save, FileKeepsItsNameModeAndLinks) {
    write_host_file(dir.host_path("Notes.TXT"), "notes");
    chmod(dir.host_path("Notes.TXT").c_str(), 0600);
    write_host_file(dir.host_path("real.sh"), "echo");
    chmod(dir.host_path("real.sh").c_str(), 0755);
    std::filesystem::create_symlink("real.sh", dir.host_path("link.sh"));

    visit(dir.path("notes.txt"));
    type_text("my ");
    type_keys("C-x C-s");
    EXPECT_EQ(on_disk("Notes.TXT"), "my notes");
    EXPECT_EQ(on_disk("notes.bak"), "notes");
    EXPECT_FALSE(on_disk_exists("notes.txt"));
    EXPECT_EQ(std::filesystem::status(dir.host_path("Notes.TXT")).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    start_editor();
    visit(dir.path("link.sh"));
    type_text("x");
    type_keys("C-x C-s");
    EXPECT_EQ(echo_line(), "Wrote " + dir.path("link.sh"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.host_path("link.sh")));
    EXPECT_EQ(on_disk("real.sh"), "xecho");
    EXPECT_EQ(on_disk("link.bak"), "echo");
    EXPECT_EQ(std::filesystem::status(dir.host_path("real.sh")).permissions() &
                  std::filesystem::perms::owner_exec,
              std::filesystem::perms::owner_exec);
}

// In a directory the user may not write to, neither the backup nor the
// new file can be made: two clear messages and the old file as it was.
TEST_F(Save, UnwritableDirectory) {
    write_host_file(dir.host_path("ro.txt"), "old");
    visit(dir.path("ro.txt"));
    type_text("x");
    run_until_idle();
    chmod(dir.host.c_str(), 0555);
    EXPECT_EQ(save_in_child("C-x C-s", as_nobody),
              "Backup error, save anyway? (yes or no)|changed|backup due");
    EXPECT_EQ(save_in_child("C-x C-s y e s RET", as_nobody),
              "Cannot open file for writing|changed|backup due");
    chmod(dir.host.c_str(), 0755);
    EXPECT_EQ(on_disk("ro.txt"), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.host), {}), 1);
}

// A file without write bits is not replaced, even by root: the message, the
// old file as it was, the buffer still changed.
TEST_F(Save, ReadOnlyFileIsRefused) {
    write_host_file(dir.host_path("locked.txt"), "old\r\n");
    chmod(dir.host_path("locked.txt").c_str(), 0444);
    visit(dir.path("locked.txt"));
    type_text("x");
    file_command("C-x C-w", dir.path("locked.txt"));
    EXPECT_EQ(echo_line(), "Cannot open file for writing");
    EXPECT_EQ(buffer_text(), "xold\n");
    EXPECT_TRUE(current_buffer->flags & BUF_CHANGED);
    EXPECT_EQ(on_disk("locked.txt"), "old\r\n");
}

}  // namespace

namespace {

// Writes into files the user never opened, through symbolic links planted
// beside the files they did open.
class SaveLinks : public Save {
protected:
    void SetUp() override {
        Save::SetUp();
        std::filesystem::create_directory(dir.host_path("other"));
        write_host_file(dir.host_path("other/victim.txt"), "victim");
    }
    std::string victim() { return on_disk("other/victim.txt"); }
    // The question, with the link's target as the echo line shows it: the
    // end of it, when the whole would push the question off the line.
    static std::string link_question(const std::string& target) {
        const std::string head = "File changed on disk, now a link to ";
        const std::string tail = "; overwrite? (yes or no)";
        const size_t room = 78 - head.size() - tail.size();
        const std::string shown =
            target.size() > room ? "..." + target.substr(target.size() - (room - 3)) : target;
        return head + shown + tail;
    }
    void visit_by_find_file(const std::string& name) {
        prompt_preset_enabled = false;
        type_keys("C-x C-f");
        type_text(dir.path(name));
        type_keys("RET");
        run_until_idle();
    }
};

}  // namespace

TEST_F(SaveLinks, ABackupNameIsNeverFollowed) {
    write_host_file(dir.host_path("f.txt"), "old");
    std::filesystem::create_symlink("other/victim.txt", dir.host_path("f.bak"));
    visit(dir.path("f.txt"));
    type_text("new ");
    type_keys("C-x C-s");
    EXPECT_EQ(echo_line(), "Wrote " + dir.path("f.txt"));
    EXPECT_EQ(victim(), "victim");
    EXPECT_FALSE(std::filesystem::is_symlink(dir.host_path("f.bak")));
    EXPECT_EQ(on_disk("f.bak"), "old");
    EXPECT_EQ(on_disk("f.txt"), "new old");
}

// Visited while absent; a link (or a file) appears before the first save:
// that is a change on disk, and the question says where the save would go.
TEST_F(SaveLinks, AFileThatAppearedSinceTheVisitIsAskedAbout) {
    struct Case {
        const char* link;  // what the link points to; null: a plain file appears
        const char* question_target;
    };
    const Case cases[] = {
        {"other/victim.txt", "other\\victim.txt"},
        {"other/made.txt", "other\\made.txt"},  // dangling: the save would make it
        {nullptr, nullptr},
    };
    for (const Case& c : cases) {
        start_editor();
        std::filesystem::remove(dir.host_path("new.txt"));
        visit_by_find_file("new.txt");
        EXPECT_EQ(std::string(current_buffer->file_name), dir.path("new.txt"));
        type_text("typed");
        if (c.link)
            std::filesystem::create_symlink(c.link, dir.host_path("new.txt"));
        else
            write_host_file(dir.host_path("new.txt"), "theirs");
        type_keys("C-x C-s");
        EXPECT_EQ(echo_when_keys_ran_out(), c.link
                                                ? link_question(dir.path(c.question_target))
                                                : "File changed on disk; overwrite? (yes or no)");
        EXPECT_EQ(victim(), "victim");
        EXPECT_FALSE(on_disk_exists("other/made.txt"));
        if (!c.link) {
            EXPECT_EQ(on_disk("new.txt"), "theirs");
        }
    }
    // Nothing appeared: a new file saves without a question.
    start_editor();
    std::filesystem::remove(dir.host_path("new.txt"));
    visit_by_find_file("new.txt");
    type_text("typed");
    type_keys("C-x C-s");
    EXPECT_EQ(echo_line(), "Wrote " + dir.path("new.txt"));
    EXPECT_EQ(on_disk("new.txt"), "typed");
}

TEST_F(SaveLinks, AFileReplacedByALinkSaysSoInTheQuestion) {
    // Also a link to nothing: the save would make the file it names.
    for (const char* target : {"victim.txt", "made.txt"}) {
        start_editor();
        std::filesystem::remove(dir.host_path("f.txt"));
        write_host_file(dir.host_path("f.txt"), "mine");
        visit(dir.path("f.txt"));
        type_text("x");
        std::filesystem::remove(dir.host_path("f.txt"));
        std::filesystem::create_symlink(std::string("other/") + target, dir.host_path("f.txt"));
        type_keys("C-x C-s");
        EXPECT_EQ(echo_when_keys_ran_out(),
                  link_question(dir.path(std::string("other\\") + target)));
        EXPECT_EQ(victim(), "victim");
        EXPECT_FALSE(on_disk_exists("other/made.txt"));
    }
}

// A link to a file still to be made, there when the file was visited, is the
// user's own way to that file: no question.
TEST_F(SaveLinks, ALinkThereAtTheVisitIsNoChange) {
    std::filesystem::create_symlink("other/made.txt", dir.host_path("dot.txt"));
    visit_by_find_file("dot.txt");
    type_text("mine");
    type_keys("C-x C-s");
    EXPECT_EQ(echo_line(), "Wrote " + dir.path("dot.txt"));
    EXPECT_EQ(on_disk("other/made.txt"), "mine");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.host_path("dot.txt")));
}
