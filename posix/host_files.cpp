// Reading files and asking about them, by editor name.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>

#include "core/files/host.h"
#include "posix/host_handles.h"
#include "posix/host_paths.h"

namespace {

// stat() of the file an editor name stands for (symbolic links followed).
bool stat_name(const char* name, struct stat* info) {
    // A name that does not map to a host path, such as one on a drive other than C:, fails here
    // without stat() being tried.
    char path[PATH_MAX];
    return editor_to_host_path(name, path, sizeof path) && stat(path, info) == 0;
}

}  // namespace

int host_open_read(const char* name) {
    char path[PATH_MAX];
    // The errno left by the mapping decides the result: a missing name or another drive gives
    // HOST_NOT_FOUND, while an overlong name (ENAMETOOLONG) gives HOST_ERROR.
    if (!editor_to_host_path(name, path, sizeof path)) {
        return host_errno_is_missing(errno) ? HOST_NOT_FOUND : HOST_ERROR;
    }
    int handle = 0;
    // The slot is taken before open(), so every later failure must hand it back with
    // host_free_handle.
    HostHandle* slot = host_new_handle(&handle);
    if (slot == nullptr) return HOST_ERROR;
    // Without waiting: a pipe would block until a writer came. A directory
    // opens, and reading it then fails, which the reader reports.
    slot->fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (slot->fd < 0) {
        // errno is saved first because freeing the slot may change it.
        const int error = errno;
        host_free_handle(slot);
        return host_errno_is_missing(error) ? HOST_NOT_FOUND : HOST_ERROR;
    }
    // Pipes and devices are no files: one may never end.
    struct stat info;
    // Only regular files and directories pass. O_NONBLOCK is then cleared, so later reads wait as
    // usual.
    const int status_flags = fcntl(slot->fd, F_GETFL);
    if (fstat(slot->fd, &info) != 0 || !(S_ISREG(info.st_mode) || S_ISDIR(info.st_mode)) ||
        status_flags < 0 || fcntl(slot->fd, F_SETFL, status_flags & ~O_NONBLOCK) != 0) {
        close(slot->fd);
        host_free_handle(slot);
        return HOST_ERROR;
    }
    return handle;
}

long host_read(int handle, void* buffer, long size) {
    HostHandle* slot = host_handle(handle, false);
    if (slot == nullptr || size < 0) return -1;
    // An interrupted read is retried. A return of 0 means end of file, and any other error gives
    // -1.
    for (;;) {
        const ssize_t got = read(slot->fd, buffer, static_cast<size_t>(size));
        if (got >= 0) return static_cast<long>(got);
        if (errno != EINTR) return -1;
    }
}

void host_close(int handle) {
    // A handle open for writing goes to host_abandon_write instead, so closing it drops the write
    // rather than closing the descriptor here.
    if (host_handle(handle, true) != nullptr) {
        host_abandon_write(handle);
        return;
    }
    HostHandle* slot = host_handle(handle, false);
    if (slot == nullptr) return;
    close(slot->fd);
    host_free_handle(slot);
}

bool host_exists(const char* name) {
    struct stat info;
    return stat_name(name, &info);
}

bool host_is_directory(const char* name) {
    struct stat info;
    return stat_name(name, &info) && S_ISDIR(info.st_mode);
}

bool host_is_readonly(const char* name) {
    // The mode bits, not access(): root may write anything.
    struct stat info;
    // 0222 covers the owner, group and other write bits, and any one of them makes the file
    // writable: 0200, 0020 and 0002 all give false, while 0555 gives true.
    return stat_name(name, &info) && (info.st_mode & 0222) == 0;
}

bool host_file_stamp(const char* name, FileStamp* stamp) {
    struct stat info;
    if (!stat_name(name, &info)) return false;
    // The nanoseconds, size, device and inode let two stamps differ for changes within one second,
    // or for another file renamed into place.
    stamp->seconds = static_cast<int64_t>(info.st_mtim.tv_sec);
    stamp->nanoseconds = static_cast<int32_t>(info.st_mtim.tv_nsec);
    stamp->size = static_cast<int64_t>(info.st_size);
    stamp->volume = static_cast<uint64_t>(info.st_dev);
    stamp->file_id = static_cast<uint64_t>(info.st_ino);
    return true;
}

bool host_copy_permissions(const char* from, const char* to) {
    struct stat info;
    char to_path[PATH_MAX];
    // 07777 keeps the set-id and sticky bits and drops the file-type bits.
    return stat_name(from, &info) && editor_to_host_path(to, to_path, sizeof to_path) &&
           chmod(to_path, info.st_mode & 07777) == 0;
}

bool host_rename(const char* from, const char* to) {
    char from_path[PATH_MAX];
    char to_path[PATH_MAX];
    return editor_to_host_path(from, from_path, sizeof from_path) &&
           editor_to_host_path(to, to_path, sizeof to_path) && std::rename(from_path, to_path) == 0;
}

bool host_remove(const char* name) {
    char path[PATH_MAX];
    return editor_to_host_path(name, path, sizeof path) && unlink(path) == 0;
}

bool host_spelled_name(const char* name, char* out, size_t size) {
    char path[PATH_MAX];
    // Only names that map to an absolute host path pass. Mapping back yields the escaped spelling
    // for a twin that differs only in case, e.g. Notes.txt becomes |4eotes.txt.
    return editor_to_host_path(name, path, sizeof path) && path[0] == '/' &&
           host_to_editor_path(path, out, size);
}
