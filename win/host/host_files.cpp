// Reading files and asking about them, by editor name, through the Win32
// file calls.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "core/files/host.h"
#include "win/host/host_handles.h"
#include "win/host/host_paths.h"

namespace {

// Seconds between 1601-01-01 (FILETIME's start) and 1970-01-01.
constexpr int64_t filetime_epoch_offset = 11'644'473'600;

// The attributes of the file an editor name stands for; false when absent.
bool attributes_of(const char* name, WIN32_FILE_ATTRIBUTE_DATA* data) {
    char path[MAX_PATH];
    return windows_path(name, path, sizeof path) &&
           GetFileAttributesExA(path, GetFileExInfoStandard, data) != 0;
}

}  // namespace

int host_open_read(const char* name) {
    char path[MAX_PATH];
    if (!windows_path(name, path, sizeof path)) {
        return GetLastError() == ERROR_FILENAME_EXCED_RANGE ? HOST_ERROR : HOST_NOT_FOUND;
    }
    // A device (con, nul, com1) is in every directory and is no file: one
    // may never end, another waits for a key.
    if (is_device_name(path)) return HOST_ERROR;
    int handle = 0;
    HostHandle* slot = host_new_handle(&handle);
    if (slot == nullptr) return HOST_ERROR;
    // Others may go on reading and writing it while the editor reads.
    slot->file = CreateFileA(
        path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (slot->file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        host_free_handle(slot);
        return error_is_missing(error) ? HOST_NOT_FOUND : HOST_ERROR;
    }
    if (GetFileType(slot->file) != FILE_TYPE_DISK) {
        CloseHandle(slot->file);
        host_free_handle(slot);
        return HOST_ERROR;
    }
    return handle;
}

long host_read(int handle, void* buffer, long size) {
    HostHandle* slot = host_handle(handle, false);
    if (slot == nullptr || size < 0) return -1;
    DWORD got = 0;
    if (!ReadFile(slot->file, buffer, static_cast<DWORD>(size), &got, nullptr)) return -1;
    return static_cast<long>(got);
}

void host_close(int handle) {
    if (host_handle(handle, true) != nullptr) {
        host_abandon_write(handle);
        return;
    }
    HostHandle* slot = host_handle(handle, false);
    if (slot == nullptr) return;
    CloseHandle(slot->file);
    host_free_handle(slot);
}

bool host_exists(const char* name) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    return attributes_of(name, &data);
}

bool host_spelled_name(const char*, char*, size_t) {
    return false;  // the file system ignores case: the folded name is the file
}

bool host_link_target(const char*, char* out, size_t size) {
    if (size > 0) out[0] = '\0';
    return false;
}

bool host_is_directory(const char* name) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    return attributes_of(name, &data) && (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool host_is_readonly(const char* name) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    return attributes_of(name, &data) && (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
}

bool host_file_stamp(const char* name, FileStamp* stamp) {
    char path[MAX_PATH];
    if (!windows_path(name, path, sizeof path) || is_device_name(path)) return false;
    // No access asked for: only the file's information is read.
    const HANDLE file = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION info;
    const bool read = GetFileInformationByHandle(file, &info) != 0;
    CloseHandle(file);
    if (!read) return false;
    // Last-write time in 100 ns units since 1601, the size, and the file's
    // identity: the volume serial number and the file index.
    const int64_t ticks = (static_cast<int64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
                          info.ftLastWriteTime.dwLowDateTime;
    stamp->seconds = ticks / 10'000'000 - filetime_epoch_offset;
    stamp->nanoseconds = static_cast<int32_t>(ticks % 10'000'000) * 100;
    stamp->size = (static_cast<int64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    stamp->volume = info.dwVolumeSerialNumber;
    stamp->file_id = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return true;
}

// The read-only attribute is the permission a file has on Windows.
bool host_copy_permissions(const char* from, const char* to) {
    WIN32_FILE_ATTRIBUTE_DATA source;
    WIN32_FILE_ATTRIBUTE_DATA target;
    char to_path[MAX_PATH];
    if (!attributes_of(from, &source) || !attributes_of(to, &target) ||
        !windows_path(to, to_path, sizeof to_path)) {
        return false;
    }
    const DWORD attributes = (target.dwFileAttributes & ~FILE_ATTRIBUTE_READONLY) |
                             (source.dwFileAttributes & FILE_ATTRIBUTE_READONLY);
    if (attributes == target.dwFileAttributes) return true;
    return SetFileAttributesA(to_path, attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes) != 0;
}

bool host_rename(const char* from, const char* to) {
    char from_path[MAX_PATH];
    char to_path[MAX_PATH];
    return windows_path(from, from_path, sizeof from_path) &&
           windows_path(to, to_path, sizeof to_path) &&
           MoveFileExA(from_path, to_path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool host_remove(const char* name) {
    char path[MAX_PATH];
    return windows_path(name, path, sizeof path) && DeleteFileA(path) != 0;
}
