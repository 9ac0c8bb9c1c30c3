// What the changed-on-disk check knows about a file: its modification time
// at the file system's full resolution, its size and its identity, so that
// a change within the same second, or a file replaced by a rename, is seen.
// Every host fills it with its own measures (see core/files/host.h).
#pragma once

#include <cstdint>

struct FileStamp {
    int64_t seconds;      // last modification, whole seconds
    int32_t nanoseconds;  // and within the second, as finely as the host keeps it
    int64_t size;         // bytes
    uint64_t volume;      // the file system holding the file
    uint64_t file_id;     // the file within that file system

    friend constexpr bool operator==(const FileStamp&, const FileStamp&) = default;
};

// A stamp of all zeros stands for no file (never read, or not there).
constexpr bool stamp_is_set(const FileStamp& s) {
    return s.seconds != 0 || s.nanoseconds != 0 || s.size != 0 || s.volume != 0 || s.file_id != 0;
}
