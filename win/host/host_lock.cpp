// Locks between processes: LockFileEx on a file of their own, which Windows
// lets go when the process ends, however it ends.
#include <windows.h>

#include "core/files/host.h"
#include "win/host/host_paths.h"

namespace {

// A slot holds a lock exactly when file is not INVALID_HANDLE_VALUE; path keeps the Windows name
// so host_unlock can delete the file later.
struct HeldLock {
    HANDLE file = INVALID_HANDLE_VALUE;
    char path[MAX_PATH];
};

// The lock number that host_lock returns is the index here; the default member initializer leaves
// all eight slots free at start.
HeldLock held[8];

// Asks for an exclusive lock on the single byte at offset 0 (the zeroed OVERLAPPED gives the
// offset) and fails at once instead of blocking.
bool try_lock(HANDLE file) {
    OVERLAPPED at{};
    return LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) != 0;
}

}  // namespace

int host_lock(const char* name, int wait_ms) {
    int slot = 0;
    while (slot < int(sizeof held / sizeof held[0]) && held[slot].file != INVALID_HANDLE_VALUE)
        ++slot;
    // All eight slots are taken.
    if (slot == int(sizeof held / sizeof held[0])) return HOST_ERROR;
    HeldLock& lock = held[slot];
    // The path goes into the slot before the lock is held, but the slot stays free on every
    // failure because file is set only once the lock is won.
    if (!windows_path(name, lock.path, sizeof lock.path) || is_device_name(lock.path))
        return HOST_ERROR;
    // A reparse point (a link) is opened as itself and refused.
    const HANDLE file =
        CreateFileA(lock.path, GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) return HOST_ERROR;
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY))) {
        CloseHandle(file);
        return HOST_ERROR;
    }
    // Polls every 10 ms. With wait_ms 25 it tries at waited 0, 10, 20 and 30, then gives
    // HOST_BUSY; with wait_ms 0 there is one try.
    for (int waited = 0; !try_lock(file); waited += 10) {
        const DWORD error = GetLastError();
        if (error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING) {
            CloseHandle(file);
            return HOST_ERROR;
        }
        if (waited >= wait_ms) {
            CloseHandle(file);
            return HOST_BUSY;
        }
        Sleep(10);
    }
    lock.file = file;
    return slot;
}

void host_unlock(int lock, bool remove) {
    if (lock < 0 || lock >= int(sizeof held / sizeof held[0]) ||
        held[lock].file == INVALID_HANDLE_VALUE)
        return;
    // The file was opened with delete sharing, so it can be deleted while still open and locked.
    if (remove) DeleteFileA(held[lock].path);
    OVERLAPPED at{};
    UnlockFileEx(held[lock].file, 0, 1, 0, &at);
    CloseHandle(held[lock].file);
    // Marks the slot free for the next host_lock.
    held[lock].file = INVALID_HANDLE_VALUE;
}
