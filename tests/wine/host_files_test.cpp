// The Windows build's file system, run under Wine: editor names on real
// drives (Z: is the Unix root there), directory searches by the editor's
// rules, saving that never loses the old file nor a read-only one.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/files/dos_names.h"
#include "core/files/file_list.h"
#include "core/files/host.h"
#include "tests/support/host_io.h"
#include "win/host/host_paths.h"

namespace {

// Creates or truncates the file and writes all the text in one WriteFile call. The fatal
// assertions here end only this helper, so the calling test goes on after a failed write.
void write_file(const std::string& path, const std::string& text) {
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path << " error " << GetLastError();
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr));
    // Comparing the count catches a short write that WriteFile still reports as a success.
    ASSERT_EQ(written, text.size());
    CloseHandle(file);
}

// Reads the whole file through a plain Windows handle and not through the host layer, so tests see
// what really reached the disk. A file that cannot be opened reads as "<missing>", a text no
// fixture file holds.
std::string read_file(const std::string& path) {
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "<missing>";
    std::string text;
    char chunk[65536];
    DWORD got = 0;
    while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) text.append(chunk, got);
    CloseHandle(file);
    return text;
}

// Gives INVALID_FILE_ATTRIBUTES when the path cannot be queried, so callers mask out the bits they
// test.
DWORD attributes(const std::string& path) {
    return GetFileAttributesA(path.c_str());
}

void set_attributes(const std::string& path, DWORD value) {
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), value)) << path << " error " << GetLastError();
}

// Removes a directory tree, read-only files too.
void remove_tree(const std::string& dir) {
    WIN32_FIND_DATAA found;
    const HANDLE find = FindFirstFileA((dir + "\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            // Skipping the self and parent entries keeps the recursion inside the tree.
            if (name == "." || name == "..") continue;
            const std::string path = dir + "\\" + name;
            // Attributes are cleared first because DeleteFileA refuses read-only files. A
            // directory gets the same treatment before its own removal.
            SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                remove_tree(path);
            } else {
                DeleteFileA(path.c_str());
            }
        } while (FindNextFileA(find, &found));
        FindClose(find);
    }
    // RemoveDirectoryA succeeds only on an empty directory, so it comes after the loop.
    RemoveDirectoryA(dir.c_str());
}

// Lower-cases ASCII letters and turns forward slashes into backslashes. Paths that Windows treats
// as the same then compare equal, e.g. "C:/Tmp/X" becomes "c:\tmp\x".
std::string folded(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c == '/') c = '\\';
    }
    return text;
}

std::string current_directory() {
    char now[MAX_PATH];
    const DWORD length = GetCurrentDirectoryA(sizeof now, now);
    // On success GetCurrentDirectoryA returns the length without the terminator. When the buffer
    // is too small it returns the size it needs, so a zero, or a length that reaches the buffer
    // size, gives "<failed>".
    return length > 0 && length < sizeof now ? now : "<failed>";
}

// A drive letter that names no drive here.
int missing_drive() {
    // GetLogicalDrives sets bit n for the drive letter 'a' + n.
    const DWORD drives = GetLogicalDrives();
    // The search starts at 3 (d:), so a:, b: and c: are never chosen. With every letter from d: to
    // z: present it returns -1.
    for (int drive = 3; drive < 26; ++drive) {
        if ((drives & (1u << drive)) == 0) return drive;
    }
    return -1;
}

// The Unix path Wine gives a Windows one, or "" when not running under Wine.
std::string unix_name_of(const std::string& path) {
    using UnixName = char*(CDECL*)(const WCHAR*);
    // Only Wine's kernel32 exports wine_get_unix_file_name. On Windows GetProcAddress gives null
    // and the function answers "".
    const auto unix_name = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (unix_name == nullptr) return "";
    WCHAR wide[MAX_PATH];
    // The export takes a wide string, so the ANSI path is converted first.
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH);
    char* result = unix_name(wide);
    if (result == nullptr) return "<none>";
    std::string text = result;
    // The text has already been copied into a std::string, so the returned buffer can go back to
    // the process heap.
    HeapFree(GetProcessHeap(), 0, result);
    return text;
}

// A fresh directory in the temporary directory holding files with mixed-case
// names, hidden and read-only ones among them.
class WinHostFiles : public testing::Test {
protected:
    std::string root;  // Windows path as created
    std::string home;  // the same directory in the editor's form, with "\"
    // The working directory before the test. TearDown restores it because several tests change
    // into root.
    std::string start_dir;

    void SetUp() override {
        start_dir = current_directory();
        char temp[MAX_PATH];
        ASSERT_GT(GetTempPathA(sizeof temp, temp), 0u);
        // The counter is static, so every fixture in this process gets a new name. The process id
        // in the name keeps separate processes apart.
        static int made = 0;
        // Retries with the next counter value only while CreateDirectoryA fails because the name
        // is already taken.
        do {
            root = std::string(temp) + "Morvax-Host-" + std::to_string(GetCurrentProcessId()) +
                   "-" + std::to_string(made++);
        } while (!CreateDirectoryA(root.c_str(), nullptr) &&
                 GetLastError() == ERROR_ALREADY_EXISTS);
        ASSERT_EQ(attributes(root) & FILE_ATTRIBUTE_DIRECTORY, DWORD{FILE_ATTRIBUTE_DIRECTORY});
        char full[MAX_PATH];
        ASSERT_GT(GetFullPathNameA(root.c_str(), sizeof full, full, nullptr), 0u);
        // GetFullPathNameA gives the absolute form that at() builds on and that home is folded
        // from.
        root = full;
        // home is the prefix of every editor name: lower case, backslashes and a trailing
        // separator, e.g. "C:\Temp\X" becomes "c:\temp\x\".
        home = folded(root) + "\\";
        // The files cover each case the listing tests tell apart: mixed-case names, a read-only
        // file, a hidden file, a system file, a dot name, a directory named like a .c file and a
        // nested file. start_entries lists them all.
        write_file(at("ReadMe.TXT"), "readme\n");
        write_file(at("notes.txt"), "notes\n");
        write_file(at("Locked.txt"), "locked\n");
        // The attribute is set only after the text is written, since a read-only file could no
        // longer be opened for writing.
        set_attributes(at("Locked.txt"), FILE_ATTRIBUTE_READONLY);
        write_file(at("Secret.c"), "secret\n");
        set_attributes(at("Secret.c"), FILE_ATTRIBUTE_HIDDEN);
        write_file(at("System.c"), "system\n");
        set_attributes(at("System.c"), FILE_ATTRIBUTE_SYSTEM);
        write_file(at(".dotted"), "dotted\n");
        write_file(at("a.c"), "a\n");
        write_file(at("B.C"), "b\n");
        write_file(at("makefile"), "all:\n");
        ASSERT_TRUE(CreateDirectoryA(at("Sub").c_str(), nullptr));
        // dir.c is a directory whose name matches *.c. Pattern listings must therefore leave
        // directories out.
        ASSERT_TRUE(CreateDirectoryA(at("dir.c").c_str(), nullptr));
        write_file(at("Sub\\Deep.c"), "deep\n");
    }

    void TearDown() override {
        // The working directory is restored first. Windows cannot remove a directory that is a
        // process's current directory, and tests change into root.
        SetCurrentDirectoryA(start_dir.c_str());
        remove_tree(root);
    }

    // at gives the real Windows path in the case used at creation, for checks made with plain
    // Windows calls. name gives the editor's lower-case form, for calls through the host layer.
    std::string at(const std::string& relative) const { return root + "\\" + relative; }
    std::string name(const std::string& relative) const { return home + relative; }

    // Every entry of the directory, hidden ones too: no temporary file may stay.
    std::string all_entries(const std::string& relative = "") const {
        // Names are folded and sorted, so the result matches start_entries whatever order or case
        // the file system reports. A leftover temporary file shows up as an extra entry.
        std::vector<std::string> names;
        WIN32_FIND_DATAA found;
        const HANDLE find = FindFirstFileA((root + "\\" + relative + "\\*").c_str(), &found);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                const std::string entry = found.cFileName;
                if (entry != "." && entry != "..") names.push_back(folded(entry));
            } while (FindNextFileA(find, &found));
            FindClose(find);
        }
        std::sort(names.begin(), names.end());
        std::string joined;
        // The names are joined with single commas, with none at the end.
        for (const std::string& n : names) joined += (joined.empty() ? "" : ",") + n;
        return joined;
    }
};

// The folded, sorted entries right after SetUp. Tests that must leave the directory as it was
// compare all_entries with this.
constexpr char start_entries[] =
    ".dotted,a.c,b.c,dir.c,locked.txt,makefile,notes.txt,readme.txt,secret.c,sub,system.c";

// --- Names ---------------------------------------------------------------

TEST(WinHostNames, EditorNamesBecomeWindowsPaths) {
    struct Case {
        const char* editor;
        const char* windows;  // null: refused
    };
    // Separators become backslashes and doubled ones collapse. A bare drive becomes its root, UNC
    // paths stay as they are, relative names pass through, and the empty name is refused.
    const Case cases[] = {
        {"c:\\work\\x.c", "c:\\work\\x.c"},
        {"c:/tmp//x", "c:\\tmp\\x"},
        {"c:", "c:\\"},
        {"z:", "z:\\"},
        {"c:\\", "c:\\"},
        {"\\\\server\\share\\x", "\\\\server\\share\\x"},
        {"x.txt", "x.txt"},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        char out[MAX_PATH];
        // A refusal gives "<refused>", which must match a null expected path.
        const bool made = windows_path(c.editor, out, sizeof out);
        EXPECT_EQ(made ? std::string(out) : "<refused>", c.windows ? c.windows : "<refused>")
            << c.editor;
    }
    // "c:\" plus MAX_PATH letters makes 263 characters, more than a MAX_PATH buffer holds. The
    // conversion fails, and so do the host calls that depend on it.
    const std::string too_long = "c:\\" + std::string(MAX_PATH, 'x');
    char out[MAX_PATH];
    EXPECT_FALSE(windows_path(too_long.c_str(), out, sizeof out));
    EXPECT_EQ(host_open_read(too_long.c_str()), HOST_ERROR);
    EXPECT_FALSE(host_exists(too_long.c_str()));
    // Six bytes hold "c:\ab", five characters plus the terminator, but not "c:\abc", which needs
    // seven.
    char small[6];
    EXPECT_TRUE(windows_path("c:\\ab", small, sizeof small));
    EXPECT_FALSE(windows_path("c:\\abc", small, sizeof small));
    EXPECT_FALSE(windows_path("c:", small, 3));  // no room for the root's "\"
}

TEST(WinHostNames, DeviceNamesAndWildcardsAreNoFiles) {
    struct Case {
        const char* name;
        bool device;
        bool wildcard;
    };
    // Only the last component can be a device name, with or without an extension and even with a
    // space before the dot. com0, console and null are not device names. Wildcards also count only
    // in the last component, so a star in a directory name is an ordinary character.
    const Case cases[] = {
        {"c:\\dir\\nul", true, false},  {"c:\\dir\\CON.txt", true, false},
        {"aux", true, false},           {"c:\\com1", true, false},
        {"c:\\LPT9.log", true, false},  {"c:\\nul .txt", true, false},
        {"c:\\com0", false, false},     {"c:\\console", false, false},
        {"c:\\null", false, false},     {"c:\\con\\x.txt", false, false},
        {"c:\\src\\*.c", false, true},  {"c:\\src\\a?.c", false, true},
        {"c:\\a*b\\x.c", false, false}, {"c:\\notes.txt", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(is_device_name(c.name), c.device) << c.name;
        EXPECT_EQ(has_wildcard(c.name), c.wildcard) << c.name;
    }
}

// --- Reading and asking about files ----------------------------------------

TEST_F(WinHostFiles, OpensFilesWhateverTheCaseAndTellsMissingFromFailed) {
    // Case does not matter and both separators work. The read-only file can still be read.
    EXPECT_EQ(read_through_host(name("readme.txt")), "readme\n");
    EXPECT_EQ(read_through_host(name("README.TXT")), "readme\n");
    EXPECT_EQ(read_through_host(name("sub\\deep.c")), "deep\n");
    EXPECT_EQ(read_through_host(name("sub/deep.c")), "deep\n");
    EXPECT_EQ(read_through_host(name("locked.txt")), "locked\n");
    // By these expectations, a path that does not exist reads as "<-1>". Something that exists but
    // is no file, such as a directory or a device, reads as "<-2>".
    EXPECT_EQ(read_through_host(name("missing.txt")), "<-1>");
    EXPECT_EQ(read_through_host(name("nosuch\\x.txt")), "<-1>");
    std::string other_drive = name("notes.txt");
    // Swapping in a drive letter that names no drive makes the path fail at the drive, and it
    // still counts as missing.
    other_drive[0] = static_cast<char>('a' + missing_drive());
    EXPECT_EQ(read_through_host(other_drive), "<-1>");
    EXPECT_EQ(read_through_host(name("sub")), "<-2>");
    // Devices are in every directory and are never read as files.
    EXPECT_EQ(read_through_host(name("nul")), "<-2>");
    EXPECT_EQ(read_through_host(name("con")), "<-2>");
}

TEST_F(WinHostFiles, ReadingGoesOnWhileOthersWriteTheFile) {
    const int handle = host_open_read(name("notes.txt").c_str());
    ASSERT_GE(handle, 0);
    // Windows grants this write access only if the host's read handle shares writing. Success
    // shows that the host's reading does not lock others out.
    const HANDLE other =
        CreateFileA(at("notes.txt").c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(other, INVALID_HANDLE_VALUE) << GetLastError();
    if (other != INVALID_HANDLE_VALUE) CloseHandle(other);
    host_close(handle);
}

TEST_F(WinHostFiles, AnswersQuestionsAboutFiles) {
    struct Case {
        const char* relative;
        bool exists;
        bool directory;
        bool readonly;
    };
    // A hidden file still exists and is not read-only. A directory is accepted with a trailing
    // backslash. A missing path, including one with a missing directory, answers false to all
    // three questions.
    const Case cases[] = {
        {"readme.txt", true, false, false}, {"SUB", true, true, false},
        {"sub\\", true, true, false},       {"LOCKED.TXT", true, false, true},
        {"secret.c", true, false, false},   {"missing", false, false, false},
        {"nosuch\\x", false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host_exists(name(c.relative).c_str()), c.exists) << c.relative;
        EXPECT_EQ(host_is_directory(name(c.relative).c_str()), c.directory) << c.relative;
        EXPECT_EQ(host_is_readonly(name(c.relative).c_str()), c.readonly) << c.relative;
    }
    // A bare drive and its root both count as directories.
    EXPECT_TRUE(host_is_directory("c:"));
    EXPECT_TRUE(host_is_directory("c:\\"));
}

TEST_F(WinHostFiles, ReadOnlyIsTheAttribute) {
    struct Case {
        DWORD attributes;
        bool readonly;
    };
    // Only the read-only bit decides. ARCHIVE beside it changes nothing, and HIDDEN alone is not
    // read-only.
    const Case cases[] = {{FILE_ATTRIBUTE_READONLY, true},
                          {FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE, true},
                          {FILE_ATTRIBUTE_NORMAL, false},
                          {FILE_ATTRIBUTE_ARCHIVE, false},
                          {FILE_ATTRIBUTE_HIDDEN, false}};
    for (const Case& c : cases) {
        // Each case sets the attributes outright, replacing those of the case before.
        set_attributes(at("notes.txt"), c.attributes);
        EXPECT_EQ(host_is_readonly(name("notes.txt").c_str()), c.readonly) << c.attributes;
    }
}

// Returns the stamp the host fills in, or a value-initialised one when the host call fails.
// stamp_is_set then reports that one as unset.
FileStamp stamp_of(const std::string& name) {
    FileStamp stamp{};
    return host_file_stamp(name.c_str(), &stamp) ? stamp : FileStamp{};
}

TEST_F(WinHostFiles, StampsHoldUnixTimesPast2038SizeAndIdentity) {
    // 2^33 + 5 seconds, which is 8589934597, is beyond what a signed 32-bit time can hold.
    const int64_t later = (int64_t{1} << 33) + 5;  // the year 2242
    // FILETIME counts 100-nanosecond ticks from an origin 11644473600 seconds before the Unix
    // epoch. So ticks is (8589934597 + 11644473600) × 10^7, plus 1234567 ticks, which make
    // 123456700 ns.
    const int64_t ticks = (later + 11'644'473'600) * 10'000'000 + 1234567;
    FILETIME when;
    // The 64-bit tick count is split into its low and high 32-bit halves.
    when.dwLowDateTime = static_cast<DWORD>(ticks);
    when.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    const HANDLE file = CreateFileA(at("notes.txt").c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // Only the last-write time is set. The null creation and access times stay as they were.
    ASSERT_TRUE(SetFileTime(file, nullptr, nullptr, &when));
    CloseHandle(file);
    // The upper-case name shows that stamping ignores case.
    const FileStamp notes = stamp_of(name("NOTES.TXT"));
    EXPECT_EQ(notes.seconds, later);
    EXPECT_EQ(notes.nanoseconds, 123456700);
    // "notes\n" is six bytes.
    EXPECT_EQ(notes.size, 6);
    EXPECT_FALSE(stamp_is_set(stamp_of(name("missing"))));
    // A device has no stamp.
    EXPECT_FALSE(stamp_is_set(stamp_of(name("nul"))));
    // A file written now has about the time Unix gives now.
    write_file(at("fresh.txt"), "x");
    const int64_t now = static_cast<int64_t>(time(nullptr));
    // Five seconds of slack cover the gap between writing the file and reading the clock.
    EXPECT_NEAR(static_cast<double>(stamp_of(name("fresh.txt")).seconds), static_cast<double>(now),
                5.0);
    // Another file with the same time and size is told apart by its identity.
    const FileStamp before = stamp_of(name("fresh.txt"));
    // other.txt has the same one-byte size as fresh.txt.
    write_file(at("other.txt"), "y");
    // After the move, a different file carries fresh.txt's name.
    ASSERT_TRUE(
        MoveFileExA(at("other.txt").c_str(), at("fresh.txt").c_str(), MOVEFILE_REPLACE_EXISTING));
    const HANDLE again = CreateFileA(at("fresh.txt").c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                                     OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(again, INVALID_HANDLE_VALUE);
    FILETIME old_time;
    // The earlier stamp is turned back into ticks the same way, with nanoseconds cut to 100 ns
    // units. Seconds and size now match before, and only the file's identity can differ.
    const int64_t old_ticks =
        (before.seconds + 11'644'473'600) * 10'000'000 + before.nanoseconds / 100;
    old_time.dwLowDateTime = static_cast<DWORD>(old_ticks);
    old_time.dwHighDateTime = static_cast<DWORD>(old_ticks >> 32);
    ASSERT_TRUE(SetFileTime(again, nullptr, nullptr, &old_time));
    CloseHandle(again);
    const FileStamp after = stamp_of(name("fresh.txt"));
    EXPECT_EQ(after.seconds, before.seconds);
    EXPECT_EQ(after.size, before.size);
    // So FileStamp equality must take that identity into account.
    EXPECT_FALSE(after == before);
}

TEST_F(WinHostFiles, RenameReplacesAndRemoveDeletes) {
    // Renaming onto an existing file replaces it. The check reads through the creation-case path,
    // which works because Windows names ignore case.
    EXPECT_TRUE(host_rename(name("notes.txt").c_str(), name("readme.txt").c_str()));
    EXPECT_EQ(read_file(at("ReadMe.TXT")), "notes\n");
    EXPECT_FALSE(host_exists(name("notes.txt").c_str()));
    EXPECT_TRUE(host_rename(name("readme.txt").c_str(), name("readme.bak").c_str()));
    EXPECT_EQ(read_file(at("readme.bak")), "notes\n");
    EXPECT_FALSE(host_rename(name("missing").c_str(), name("other").c_str()));
    EXPECT_TRUE(host_remove(name("README.BAK").c_str()));
    EXPECT_FALSE(host_exists(name("readme.bak").c_str()));
    EXPECT_FALSE(host_remove(name("missing").c_str()));
    // host_remove refuses a directory and leaves it in place.
    EXPECT_FALSE(host_remove(name("sub").c_str()));
    EXPECT_TRUE(host_is_directory(name("sub").c_str()));
}

// Locks between editors: one holder at a time, even within one process;
// the file stays unless the holder removes it; a directory is no lock.
TEST_F(WinHostFiles, LocksHaveOneHolderAtATime) {
    const std::string lock_name = name("morvax.lck");
    // A wait of zero returns at once. While the lock has a holder, the answer is HOST_BUSY, not an
    // error.
    const int first = host_lock(lock_name.c_str(), 0);
    ASSERT_GE(first, 0);
    EXPECT_TRUE(host_exists(lock_name.c_str()));
    EXPECT_EQ(host_lock(lock_name.c_str(), 0), HOST_BUSY);
    // With a 100 ms wait the call keeps trying before it gives up. The 90 ms bound allows for
    // GetTickCount's coarse steps.
    const DWORD before = GetTickCount();
    EXPECT_EQ(host_lock(lock_name.c_str(), 100), HOST_BUSY);
    EXPECT_GE(GetTickCount() - before, 90u);
    // false keeps the lock file on disk; true removes it.
    host_unlock(first, false);
    EXPECT_TRUE(host_exists(lock_name.c_str()));
    const int second = host_lock(lock_name.c_str(), 0);
    ASSERT_GE(second, 0);
    host_unlock(second, true);
    EXPECT_FALSE(host_exists(lock_name.c_str()));
    // A directory or a device used as a lock name is an error, not a busy lock.
    EXPECT_EQ(host_lock(name("sub").c_str(), 0), HOST_ERROR);
    EXPECT_EQ(host_lock(name("nul").c_str(), 0), HOST_ERROR);
}

TEST_F(WinHostFiles, CopiedPermissionsAreTheReadOnlyAttribute) {
    EXPECT_TRUE(host_copy_permissions(name("locked.txt").c_str(), name("notes.txt").c_str()));
    EXPECT_TRUE(host_is_readonly(name("notes.txt").c_str()));
    EXPECT_TRUE(host_copy_permissions(name("readme.txt").c_str(), name("notes.txt").c_str()));
    EXPECT_FALSE(host_is_readonly(name("notes.txt").c_str()));
    // Other attributes of the target stay.
    set_attributes(at("notes.txt"), FILE_ATTRIBUTE_HIDDEN);
    // With HIDDEN set on the target, copying adds READONLY and does not clear HIDDEN.
    EXPECT_TRUE(host_copy_permissions(name("locked.txt").c_str(), name("notes.txt").c_str()));
    EXPECT_EQ(attributes(at("notes.txt")) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY),
              DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY});
    // A missing source makes the copy fail.
    EXPECT_FALSE(host_copy_permissions(name("missing").c_str(), name("readme.txt").c_str()));
}

// --- Drives and the current directory -----------------------------------------

TEST_F(WinHostFiles, EachDriveKeepsItsCurrentDirectory) {
    ASSERT_TRUE(SetCurrentDirectoryA(root.c_str()));
    // OR with 0x20 lower-cases an ASCII letter, so 'C' becomes 'c' and c_drive is 2. Drives are
    // numbered from a: as 0.
    const int c_drive = (root[0] | 0x20) - 'a';
    EXPECT_EQ(host_current_drive(), c_drive);
    char out[MAX_PATH];
    ASSERT_TRUE(host_drive_directory(c_drive, out, sizeof out));
    EXPECT_EQ(std::string(out), folded(root));

    EXPECT_TRUE(host_change_directory(name("SUB").c_str()));
    EXPECT_EQ(folded(current_directory()), folded(at("Sub")));
    ASSERT_TRUE(host_drive_directory(c_drive, out, sizeof out));
    const std::string sub = folded(at("Sub"));
    EXPECT_EQ(std::string(out), sub);
    // sub.size() + 1 bytes hold the path and its terminator. One byte less must be refused, not
    // truncated.
    EXPECT_TRUE(host_drive_directory(c_drive, out, sub.size() + 1));
    EXPECT_FALSE(host_drive_directory(c_drive, out, sub.size()));  // one too short

    // Drive Z: (under Wine the Unix root) has a directory of its own.
    constexpr int z_drive = 25;
    // Bit 25 of GetLogicalDrives is z:.
    if ((GetLogicalDrives() & (1u << z_drive)) == 0) GTEST_SKIP() << "no drive z: outside Wine";
    // Changing drive and directory on z: must not disturb the directory c: remembers. This is
    // checked before and after switching back.
    EXPECT_TRUE(host_select_drive(z_drive));
    EXPECT_EQ(host_current_drive(), z_drive);
    EXPECT_TRUE(host_change_directory("z:\\tmp"));
    ASSERT_TRUE(host_drive_directory(z_drive, out, sizeof out));
    EXPECT_STREQ(out, "z:\\tmp");
    ASSERT_TRUE(host_drive_directory(c_drive, out, sizeof out));
    EXPECT_EQ(std::string(out), sub);  // c: still remembers its directory
    EXPECT_TRUE(host_select_drive(c_drive));
    EXPECT_EQ(folded(current_directory()), sub);
    ASSERT_TRUE(host_drive_directory(z_drive, out, sizeof out));
    EXPECT_STREQ(out, "z:\\tmp");  // and z: its own

    // Failed changes leave the current directory where it was.
    EXPECT_FALSE(host_change_directory(name("missing").c_str()));
    EXPECT_FALSE(host_change_directory(name("readme.txt").c_str()));
    EXPECT_EQ(folded(current_directory()), sub);
    // A drive that does not exist, and 26, one past z:, are refused.
    EXPECT_FALSE(host_select_drive(missing_drive()));
    EXPECT_FALSE(host_drive_directory(missing_drive(), out, sizeof out));
    EXPECT_FALSE(host_drive_directory(26, out, sizeof out));
    EXPECT_EQ(host_current_drive(), c_drive);
    // "c:" alone is the root, as the editor makes it of c:\dir\.. .
    EXPECT_TRUE(host_change_directory("c:"));
    EXPECT_EQ(folded(current_directory()), "c:\\");
}

// --- Directory searches -----------------------------------------------------

// The host hands over every ordinary file that Windows does not hide (Wine
// hides dot names itself; the editor would hide them anyway); directories
// and devices never.
TEST_F(WinHostFiles, EnumeratesOrdinaryFilesOfADirectory) {
    struct Case {
        std::string directory;
        bool readable;
        const char* names;  // sorted
    };
    // Making root current lets the empty name and the bare drive stand for it.
    ASSERT_TRUE(SetCurrentDirectoryA(root.c_str()));
    const std::string drive(1, static_cast<char>(root[0] | 0x20));
    // A trailing backslash or slash both work, and "" or "c:" mean the current directory. A
    // missing directory, or a file named as a directory, is unreadable and gives no names. Hidden,
    // system and dot files, and directories, never appear.
    const Case cases[] = {
        {home, true, "a.c,b.c,locked.txt,makefile,notes.txt,readme.txt"},
        {folded(root) + "/", true, "a.c,b.c,locked.txt,makefile,notes.txt,readme.txt"},
        {name("sub\\"), true, "deep.c"},
        {"", true, "a.c,b.c,locked.txt,makefile,notes.txt,readme.txt"},
        {drive + ":", true, "a.c,b.c,locked.txt,makefile,notes.txt,readme.txt"},
        {name("nosuch\\"), false, ""},
        {name("readme.txt\\"), false, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        // The callback gets each name plus the context pointer. A lambda with no captures converts
        // to a plain function pointer, so the vector travels through the context.
        const bool readable = host_list_directory(
            c.directory.c_str(),
            [](const char* found, void* context) {
                static_cast<std::vector<std::string>*>(context)->push_back(folded(found));
            },
            &names);
        EXPECT_EQ(readable, c.readable) << c.directory;
        // Sorted here because this test does not check the enumeration order.
        std::sort(names.begin(), names.end());
        std::string joined;
        for (const std::string& n : names) joined += (joined.empty() ? "" : ",") + n;
        EXPECT_EQ(joined, c.names) << c.directory;
    }
}

TEST_F(WinHostFiles, ListsOrdinaryFilesMatchingDosWildcardsInNameOrder) {
    struct Case {
        const char* pattern;  // after the directory's name
        const char* names;
    };
    // Names come back in their stored case, sorted without regard to case, and only for ordinary
    // visible files. Under DOS rules "*" and "**.*" act like "*.*", while "*." and "makefile.*"
    // match a name with no extension. "?." wants a one-letter name with no extension, which no
    // file has. The directory part may use either separator and any case.
    const Case cases[] = {
        {"*.*", "a.c,B.C,Locked.txt,makefile,notes.txt,ReadMe.TXT"},
        {"*", "a.c,B.C,Locked.txt,makefile,notes.txt,ReadMe.TXT"},
        {"**.*", "a.c,B.C,Locked.txt,makefile,notes.txt,ReadMe.TXT"},
        {"*.c", "a.c,B.C"},
        {"?.c", "a.c,B.C"},
        {"?.", ""},
        {"*.TXT", "Locked.txt,notes.txt,ReadMe.TXT"},
        {"readme.*", "ReadMe.TXT"},
        {"makefile.*", "makefile"},
        {"*.", "makefile"},
        {"n*s.t?t", "notes.txt"},
        {"*.h", ""},
        {"sub\\*.*", "Deep.c"},
        {"SUB/*.C", "Deep.c"},
        {"nosuch\\*.*", ""},
        {"readme.txt\\*.*", ""},
    };
    for (const Case& c : cases) {
        std::string visited;
        const int count = list_files(name(c.pattern).c_str(), collect_name, &visited);
        EXPECT_EQ(visited, c.names) << c.pattern;
        // The count must equal the number of names visited: commas plus one, or zero when none.
        EXPECT_EQ(count, visited.empty() ? 0 : std::count(visited.begin(), visited.end(), ',') + 1);
    }
}

TEST_F(WinHostFiles, ListsTheCurrentDirectoryForPatternsWithoutOne) {
    ASSERT_TRUE(SetCurrentDirectoryA(root.c_str()));
    // "c:*.c" names the current directory of that drive. Both patterns give only the two visible
    // .c files, never dir.c, Secret.c or System.c.
    const std::string drive_only = std::string(1, static_cast<char>(root[0] | 0x20)) + ":*.c";
    for (const std::string& pattern : {std::string("*.c"), drive_only}) {
        std::string visited;
        EXPECT_EQ(list_files(pattern.c_str(), collect_name, &visited), 2) << pattern;
        EXPECT_EQ(visited, "a.c,B.C") << pattern;
    }
}

TEST_F(WinHostFiles, ListsManyFilesInOrder) {
    // The files are made in reverse, so creation order differs from name order.
    for (int i = 299; i >= 0; --i) {
        char file[32];
        std::snprintf(file, sizeof file, "Sub\\F%03d.txt", i);
        write_file(at(file), "x");
    }
    std::string visited;
    EXPECT_EQ(list_files(name("sub\\f*.txt").c_str(), collect_name, &visited), 300);
    // The first 23 characters are two 8-character names, two commas and "F002.". The last 8
    // characters are the final name.
    EXPECT_EQ(visited.substr(0, 23), "F000.txt,F001.txt,F002.");
    EXPECT_EQ(visited.substr(visited.size() - 8), "F299.txt");
}

// --- Saving -----------------------------------------------------------------

TEST_F(WinHostFiles, WritesNewFilesAndLeavesNoTemporaryFile) {
    // Made under a mixed-case name and read back under a lower-case one.
    EXPECT_TRUE(write_through_host(name("Fresh.TXT"), "fresh\r\n"));
    EXPECT_EQ(read_file(at("fresh.txt")), "fresh\r\n");
    const DWORD made = attributes(at("fresh.txt"));
    // A new file gets neither the hidden nor the read-only attribute.
    EXPECT_EQ(made & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY), 0u);
    // Only fresh.txt is added, so no temporary file stays behind.
    EXPECT_EQ(
        all_entries(),
        ".dotted,a.c,b.c,dir.c,fresh.txt,locked.txt,makefile,notes.txt,readme.txt,secret.c,sub,"
        "system.c");
}

TEST_F(WinHostFiles, ReplacesFilesKeepingTheirAttributes) {
    std::string big(3'000'000, 'x');  // more than one write call may take
    big += "end\n";
    EXPECT_TRUE(write_through_host(name("readme.txt"), big));
    EXPECT_EQ(read_file(at("ReadMe.TXT")), big);
    EXPECT_TRUE(write_through_host(name("SECRET.C"), "new secret\n"));
    EXPECT_EQ(read_file(at("Secret.c")), "new secret\n");
    // Replacing the hidden file keeps its HIDDEN attribute.
    EXPECT_NE(attributes(at("Secret.c")) & FILE_ATTRIBUTE_HIDDEN, 0u);
    EXPECT_EQ(all_entries(), start_entries);
}

TEST_F(WinHostFiles, ReadOnlyFilesAreNeverReplaced) {
    EXPECT_FALSE(write_through_host(name("locked.txt"), "overwritten\n"));
    EXPECT_EQ(read_file(at("Locked.txt")), "locked\n");
    EXPECT_TRUE(host_is_readonly(name("locked.txt").c_str()));
    // Made read-only while the text was being written: the commit fails and
    // the file stays as it was.
    const int handle = host_begin_write(name("notes.txt").c_str());
    ASSERT_GE(handle, 0);
    EXPECT_EQ(host_write(handle, "new\n", 4), 4);
    // The target turns read-only between the writing and the commit.
    set_attributes(at("notes.txt"), FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(host_commit_write(handle));
    EXPECT_EQ(read_file(at("notes.txt")), "notes\n");
    EXPECT_TRUE(host_is_readonly(name("notes.txt").c_str()));
    EXPECT_EQ(all_entries(), start_entries);
}

TEST_F(WinHostFiles, AbandonedOrRefusedWritesLeaveEverythingAsItWas) {
    const int handle = host_begin_write(name("notes.txt").c_str());
    ASSERT_GE(handle, 0);
    EXPECT_EQ(host_write(handle, "new", 3), 3);
    // Reading goes on while a file is being written.
    EXPECT_EQ(read_through_host(name("readme.txt")), "readme\n");
    // Abandoning throws the new text away, and the file keeps its old content.
    host_abandon_write(handle);
    EXPECT_EQ(read_file(at("notes.txt")), "notes\n");

    // A wildcard is no part of a file name, a device no file, a directory
    // never replaced by a file.
    for (const char* refused : {"sub", "sub\\", "nosuch\\x.txt", "readme.txt\\x", "*.txt", "a?.c",
                                "nul", "con.txt", "com1"}) {
        // Each of these names is refused at the start, and all_entries below shows no temporary
        // file was left.
        EXPECT_EQ(host_begin_write(name(refused).c_str()), HOST_ERROR) << refused;
    }
    std::string other_drive = name("notes.txt");
    other_drive[0] = static_cast<char>('a' + missing_drive());
    EXPECT_EQ(host_begin_write(other_drive.c_str()), HOST_ERROR);
    EXPECT_EQ(all_entries(), start_entries);
}

TEST_F(WinHostFiles, AFailedMoveRemovesTheTemporaryFile) {
    const int handle = host_begin_write(name("notes.txt").c_str());
    ASSERT_GE(handle, 0);
    EXPECT_EQ(host_write(handle, "new\n", 4), 4);
    // The target turns into a directory before the commit: the move fails.
    ASSERT_TRUE(MoveFileA(at("notes.txt").c_str(), at("kept.txt").c_str()));
    ASSERT_TRUE(CreateDirectoryA(at("notes.txt").c_str(), nullptr));
    EXPECT_FALSE(host_commit_write(handle));
    EXPECT_EQ(read_file(at("kept.txt")), "notes\n");
    EXPECT_TRUE(host_is_directory(name("notes.txt").c_str()));
    // kept.txt and the directory named notes.txt are the only changes; no temporary file remains.
    EXPECT_EQ(
        all_entries(),
        ".dotted,a.c,b.c,dir.c,kept.txt,locked.txt,makefile,notes.txt,readme.txt,secret.c,sub,"
        "system.c");
}

TEST_F(WinHostFiles, AFailedWriteNeverPutsAShortFileInPlace) {
    const int handle = host_begin_write(name("notes.txt").c_str());
    ASSERT_GE(handle, 0);
    EXPECT_EQ(host_write(handle, "new", 3), 3);
    // A write that fails (a bad handle stands in for a full disk) marks the file.
    EXPECT_EQ(host_write(handle, nullptr, -1), -1);
    EXPECT_EQ(host_write(handle + 1, "x", 1), -1);
    // The commit still succeeds and puts in place the three bytes written before.
    EXPECT_TRUE(host_commit_write(handle));
    EXPECT_EQ(read_file(at("notes.txt")), "new");
    EXPECT_EQ(all_entries(), start_entries);
}

TEST_F(WinHostFiles, HandlesRunOutAndComeBack) {
    std::vector<int> open;
    // By the expectations below, twenty is more than the host keeps open at once. The loop stops
    // at the first refusal, which must be HOST_ERROR.
    for (int i = 0; i < 20; ++i) {
        const int handle = host_open_read(name("notes.txt").c_str());
        if (handle < 0) {
            EXPECT_EQ(handle, HOST_ERROR);
            break;
        }
        open.push_back(handle);
    }
    EXPECT_GE(open.size(), 2u);
    EXPECT_LT(open.size(), 20u);
    // With every handle taken, a write cannot begin either.
    EXPECT_EQ(host_begin_write(name("notes.txt").c_str()), HOST_ERROR);
    for (const int handle : open) host_close(handle);
    // Once every handle is closed, writing works again.
    EXPECT_TRUE(write_through_host(name("notes.txt"), "again\n"));
    EXPECT_EQ(read_file(at("notes.txt")), "again\n");
    EXPECT_EQ(all_entries(), start_entries);
}

// --- Drive Z: under Wine ------------------------------------------------------

TEST(WinHostUnixRoot, DriveZIsTheUnixRootUnderWine) {
    // Outside Wine the export is missing and the test is skipped.
    if (unix_name_of("c:\\").empty()) GTEST_SKIP() << "not running under Wine";
    EXPECT_EQ(unix_name_of("z:\\tmp"), "/tmp");
    // The directory name carries the process id, so separate processes do not share it.
    const std::string dir = "z:\\tmp\\morvax-z-" + std::to_string(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryA(dir.c_str(), nullptr));
    EXPECT_TRUE(write_through_host(dir + "\\unix.txt", "on z\n"));
    EXPECT_EQ(unix_name_of(dir + "\\unix.txt"),
              "/tmp/morvax-z-" + std::to_string(GetCurrentProcessId()) + "/unix.txt");
    EXPECT_EQ(read_through_host(dir + "\\unix.txt"), "on z\n");
    std::string visited;
    EXPECT_EQ(list_files((dir + "\\*.*").c_str(), collect_name, &visited), 1);
    EXPECT_EQ(visited, "unix.txt");
    remove_tree(dir);
}

// --- Home -------------------------------------------------------------------

TEST(WinHostHome, ComesFromHomeInTheEditorsForm) {
    struct Case {
        const char* value;  // null: unset
        const char* home;   // null: none
    };
    // Unix-style values map onto z:, lower-cased, with repeated separators collapsed and any
    // trailing one dropped except at the root. Absolute Windows paths are folded the same way.
    // Empty, relative, drive-relative and UNC values give no home.
    const Case cases[] = {
        {"/home/ann", "z:\\home\\ann"},
        {"/home/Ann/", "z:\\home\\ann"},
        {"//home//ann", "z:\\home\\ann"},
        {"/", "z:\\"},
        {"C:\\Users\\Ann", "c:\\users\\ann"},
        {"c:/x//y/", "c:\\x\\y"},
        {"c:\\", "c:\\"},
        {"", nullptr},
        {"relative\\dir", nullptr},
        {"c:relative", nullptr},
        {"\\\\server\\share", nullptr},
        {nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // A null value removes the variable, which covers the unset case.
        SetEnvironmentVariableA("HOME", c.value);
        const char* home = host_home_directory();
        EXPECT_EQ(home != nullptr ? std::string(home) : "<none>",
                  c.home != nullptr ? c.home : "<none>")
            << (c.value != nullptr ? c.value : "unset");
    }
    // "/" plus 260 letters is longer than MAX_PATH, so there is no home.
    const std::string deep = "/" + std::string(MAX_PATH, 'd');
    SetEnvironmentVariableA("HOME", deep.c_str());
    EXPECT_EQ(host_home_directory(), nullptr);
}

}  // namespace
