// TEMPORARY, not committed: a minimal Win32 host for local runs.
#include "core/files/host.h"
// The value is taken before windows.h; after it, HOST_ERROR is redefined to this constant, so
// every later use gets the host.h value whatever the Windows headers left under that name.
static const int HOST_ERR = HOST_ERROR;
#include <windows.h>
#undef HOST_ERROR
#define HOST_ERROR HOST_ERR
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <io.h>
#include <fcntl.h>
#include <sys/stat.h>
#include "core/files/host.h"
// Indexed by the runtime descriptor that host_begin_write returns; only descriptors 0 to 7 are
// handed out, so each has a row here.
static char temp_names[8][MAX_PATH];
static char targets[8][MAX_PATH];
int host_open_read(const char* name) {
    int fd = _open(name, _O_RDONLY | _O_BINARY);
    if (fd >= 0) return fd;
    // No attributes means the name is treated as missing; a file that exists but cannot be opened
    // is HOST_ERROR.
    return GetFileAttributesA(name) == INVALID_FILE_ATTRIBUTES ? HOST_NOT_FOUND : HOST_ERROR;
}
// Gives _read's count, or -1 on error.
long host_read(int h, void* b, long n) { return _read(h, b, unsigned(n)); }
void host_close(int h) { _close(h); }
int host_begin_write(const char* target) {
    char dir[MAX_PATH]; std::snprintf(dir, sizeof dir, "%s", target);
    // Keeps the target's directory with its trailing backslash: "c:\doc\a.txt" gives "c:\doc\". A
    // name without a backslash uses the current directory.
    char* s = std::strrchr(dir, '\\'); if (s) s[1] = 0; else std::strcpy(dir, ".\\");
    // With 0 as the unique number GetTempFileNameA creates the file itself, which is why _open
    // needs no create flag here.
    char tmp[MAX_PATH]; if (!GetTempFileNameA(dir, "mvx", 0, tmp)) return HOST_ERROR;
    int fd = _open(tmp, _O_WRONLY | _O_BINARY | _O_TRUNC);
    if (fd < 0 || fd >= 8) return HOST_ERROR;
    std::strcpy(temp_names[fd], tmp); std::strcpy(targets[fd], target);
    return fd;
}
long host_write(int h, const void* d, long n) { return _write(h, d, unsigned(n)); }
bool host_commit_write(int h) {
    _commit(h); _close(h);
    // Write-through makes the move return only once it has reached the disk; the temporary file
    // takes the target's name.
    return MoveFileExA(temp_names[h], targets[h], MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}
void host_abandon_write(int h) { _close(h); DeleteFileA(temp_names[h]); }
bool host_exists(const char* n) { return GetFileAttributesA(n) != INVALID_FILE_ATTRIBUTES; }
bool host_is_directory(const char* n) { DWORD a = GetFileAttributesA(n); return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY); }
bool host_is_readonly(const char* n) { DWORD a = GetFileAttributesA(n); return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_READONLY); }
// Seconds since the epoch, or 0 when the stat fails.
int64_t host_mtime(const char* n) { struct _stat64 st; return _stat64(n, &st) == 0 ? st.st_mtime : 0; }
bool host_final_name(const char* n, char* out, size_t size) { std::snprintf(out, size, "%s", n); return true; }
bool host_copy_permissions(const char*, const char*) { return true; }
bool host_rename(const char* f, const char* t) { return MoveFileExA(f, t, MOVEFILE_REPLACE_EXISTING); }
bool host_remove(const char* n) { return DeleteFileA(n); }
// The drive number is the first letter of the current directory, folded to lower case: "C:\..."
// gives 'c' - 'a' = 2.
int host_current_drive() { char b[MAX_PATH]; GetCurrentDirectoryA(MAX_PATH, b); return (b[0] | 32) - 'a'; }
// "c:" alone switches to that drive's own current directory.
bool host_select_drive(int d) { char p[4] = {char('a' + d), ':', 0}; return SetCurrentDirectoryA(p); }
bool host_drive_directory(int d, char* out, size_t size) {
    // "c:." resolves to the drive's current directory; the result is lower-cased, and a trailing
    // backslash is dropped except at the root ("c:\", length 3).
    char p[4] = {char('a' + d), ':', '.', 0}; char b[MAX_PATH];
    if (!GetFullPathNameA(p, MAX_PATH, b, nullptr)) return false;
    for (char* q = b; *q; ++q) *q = char(tolower(*q));
    size_t l = std::strlen(b); if (l > 3 && b[l-1] == '\\') b[l-1] = 0;
    std::snprintf(out, size, "%s", b); return true;
}
bool host_change_directory(const char* p) { return SetCurrentDirectoryA(p); }
bool host_list_directory(const char* directory, HostFileVisitor visit, void* ctx) {
    // The directory must end in a separator, since "*.*" is appended to it directly.
    char pattern[MAX_PATH]; std::snprintf(pattern, sizeof pattern, "%s*.*", directory);
    WIN32_FIND_DATAA fd; HANDLE h = FindFirstFileA(pattern, &fd);
    if (h == INVALID_HANDLE_VALUE) return false;
    // Names arrive in the file system's order, unsorted, with directories and hidden files left
    // out.
    do { if (fd.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN)) continue;
         visit(fd.cFileName, ctx); } while (FindNextFileA(h, &fd));
    FindClose(h); return true;
}
// Null when HOME is unset or empty.
const char* host_home_directory() { const char* h = std::getenv("HOME"); return h && *h ? h : nullptr; }
