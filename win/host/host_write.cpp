// Saving without ever leaving a half-written file: the text goes to a new
// file beside the target, and only a file that reached the disk whole is
// moved over it. The old file keeps its attributes on the new text; a
// read-only file is never replaced.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "core/files/dos_names.h"
#include "core/files/host.h"
#include "win/host/host_handles.h"
#include "win/host/host_paths.h"

namespace {

// Attributes a file takes over from the one it replaces; the rest (read-only
// aside, which refuses the save) belong to how the file is stored.
constexpr DWORD kept_attributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// A new hidden file ".name.~xxxxxx" beside the target, recognisable should
// the program die before removing it.
HANDLE create_temp_file(HostHandle* slot) {
    static unsigned counter = 0;
    constexpr char digits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    const char* base = last_component(slot->final_path);
    const int dir_length = static_cast<int>(base - slot->final_path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        LARGE_INTEGER now{};
        QueryPerformanceCounter(&now);
        unsigned long long seed = static_cast<unsigned long long>(now.QuadPart) ^
                                  (static_cast<unsigned long long>(GetCurrentProcessId()) << 32) ^
                                  (++counter * 0x9E3779B97F4A7C15ULL);
        char suffix[7];
        for (int i = 0; i < 6; ++i) {
            suffix[i] = digits[seed % 36];
            seed /= 36;
        }
        suffix[6] = '\0';
        const int length = std::snprintf(slot->temp_path, sizeof slot->temp_path, "%.*s.%.200s.~%s",
                                         dir_length, slot->final_path, base, suffix);
        if (length < 0 || static_cast<size_t>(length) >= sizeof slot->temp_path) {
            return INVALID_HANDLE_VALUE;
        }
        const HANDLE file = CreateFileA(slot->temp_path, GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_HIDDEN, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    return INVALID_HANDLE_VALUE;
}

int give_up(HostHandle* slot) {
    host_free_handle(slot);
    return HOST_ERROR;
}

}  // namespace

int host_begin_write(const char* target) {
    int handle = 0;
    HostHandle* slot = host_new_handle(&handle);
    if (slot == nullptr) return HOST_ERROR;
    slot->writing = true;
    // A listing's pattern or a device is never a file to write.
    if (!windows_path(target, slot->final_path, sizeof slot->final_path) ||
        has_wildcard(slot->final_path) || is_device_name(slot->final_path) ||
        *last_component(slot->final_path) == '\0') {
        return give_up(slot);
    }
    const DWORD attributes = GetFileAttributesA(slot->final_path);
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        // A directory is never replaced by a file, and a read-only file is
        // not written: the move would otherwise slip past the attribute.
        if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
            return give_up(slot);
        }
        slot->attributes = attributes & kept_attributes;
    } else if (!error_is_missing(GetLastError())) {
        return give_up(slot);
    } else {
        slot->attributes = FILE_ATTRIBUTE_ARCHIVE;
    }
    slot->file = create_temp_file(slot);
    if (slot->file == INVALID_HANDLE_VALUE) return give_up(slot);
    return handle;
}

// The editor's own files are written as the user's are: this host keeps
// no symbolic links in the names the editor uses.
int host_begin_write_here(const char* target) {
    return host_begin_write(target);
}

long host_write(int handle, const void* data, long size) {
    HostHandle* slot = host_handle(handle, true);
    if (slot == nullptr || size < 0) return -1;
    const char* next = static_cast<const char*>(data);
    long left = size;
    while (left > 0) {
        DWORD written = 0;
        if (!WriteFile(slot->file, next, static_cast<DWORD>(left), &written, nullptr) ||
            written == 0) {
            slot->failed = true;  // the commit must not put a short file in place
            return -1;
        }
        next += written;
        left -= static_cast<long>(written);
    }
    return size;
}

bool host_commit_write(int handle) {
    HostHandle* slot = host_handle(handle, true);
    if (slot == nullptr) return false;
    bool good = !slot->failed && FlushFileBuffers(slot->file) != 0;
    if (!CloseHandle(slot->file)) good = false;
    slot->file = INVALID_HANDLE_VALUE;
    // The temporary file's own hidden attribute goes; the target's come.
    good =
        good && SetFileAttributesA(slot->temp_path, slot->attributes == 0 ? FILE_ATTRIBUTE_NORMAL
                                                                          : slot->attributes) != 0;
    // A file made read-only meanwhile is not replaced either: Windows would
    // refuse the move, Wine does not.
    const DWORD now = GetFileAttributesA(slot->final_path);
    if (now != INVALID_FILE_ATTRIBUTES &&
        (now & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
        good = false;
    }
    good = good && MoveFileExA(slot->temp_path, slot->final_path,
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!good) DeleteFileA(slot->temp_path);
    host_free_handle(slot);
    return good;
}

void host_abandon_write(int handle) {
    HostHandle* slot = host_handle(handle, true);
    if (slot == nullptr) return;
    if (slot->file != INVALID_HANDLE_VALUE) CloseHandle(slot->file);
    DeleteFileA(slot->temp_path);
    host_free_handle(slot);
}
