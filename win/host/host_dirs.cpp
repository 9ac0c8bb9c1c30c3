// Drives, the current directory of each drive, and directory searches.
// Windows keeps one current directory for the process; the current
// directory of every other drive lives, as the command interpreter and the
// C run-time keep it, in the hidden environment variable "=X:", which
// GetFullPathName reads for names like "d:.".
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "core/files/host.h"
#include "win/host/host_paths.h"

namespace {

constexpr int drive_count = 26;

bool drive_exists(int drive) {
    return drive >= 0 && drive < drive_count && (GetLogicalDrives() & (1u << drive)) != 0;
}

// Remembers the process's current directory as its drive's, so that coming
// back to the drive comes back to it.
void remember_drive_directory() {
    char now[MAX_PATH];
    const DWORD length = GetCurrentDirectoryA(sizeof now, now);
    if (length == 0 || length >= sizeof now || now[1] != ':') return;
    const char variable[] = {'=', static_cast<char>(now[0] & ~0x20), ':', '\0'};
    SetEnvironmentVariableA(variable, now);
}

}  // namespace

int host_current_drive() {
    char now[MAX_PATH];
    const DWORD length = GetCurrentDirectoryA(sizeof now, now);
    if (length == 0 || length >= sizeof now || now[1] != ':') return 2;  // a network path: c:
    return (now[0] | 0x20) - 'a';
}

bool host_select_drive(int drive) {
    if (!drive_exists(drive)) return false;
    if (drive == host_current_drive()) return true;
    remember_drive_directory();
    const char name[] = {static_cast<char>('a' + drive), ':', '\0'};
    // "d:" alone is the drive's current directory, or its root.
    return SetCurrentDirectoryA(name) != 0;
}

bool host_drive_directory(int drive, char* out, size_t size) {
    if (out == nullptr || size == 0 || !drive_exists(drive)) return false;
    const char name[] = {static_cast<char>('a' + drive), ':', '.', '\0'};
    char full[MAX_PATH];
    const DWORD length = GetFullPathNameA(name, sizeof full, full, nullptr);
    if (length == 0 || length >= sizeof full || length >= size) return false;
    std::memcpy(out, full, length + 1);
    fold_path(out);
    return true;
}

bool host_change_directory(const char* path) {
    char windows[MAX_PATH];
    if (!windows_path(path, windows, sizeof windows)) return false;
    if (!SetCurrentDirectoryA(windows)) return false;
    remember_drive_directory();
    return true;
}
