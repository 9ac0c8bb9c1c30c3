// Saving without ever leaving a half-written file: the text goes to a new
// file beside the target, and only a file that reached the disk whole is
// renamed over it. A symbolic link to the user's file keeps pointing where
// it did, the file it points to is the one replaced; the editor's own files
// never follow a link.
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/files/dos_names.h"
#include "core/files/host.h"
#include "posix/host_handles.h"
#include "posix/host_paths.h"
#include "posix/host_temps.h"

namespace {

// Length of the directory part of path, its last "/" included (0: none).
size_t directory_length(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash == nullptr ? 0 : static_cast<size_t>(slash - path) + 1;
}

// A new file ".name.~PID-xxxxxx" beside the target: hidden from directory
// lists, and recognisable, with the process that made it, should the
// program die before removing it.
int create_temp_file(HostHandle* slot) {
    static unsigned counter = 0;
    constexpr char digits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    const size_t dir_length = directory_length(slot->final_path);
    const char* base = slot->final_path + dir_length;
    for (int attempt = 0; attempt < 100; ++attempt) {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        unsigned long long seed = static_cast<unsigned long long>(now.tv_nsec) ^
                                  (static_cast<unsigned long long>(getpid()) << 32) ^
                                  (++counter * 0x9E3779B97F4A7C15ULL);
        char suffix[7];
        for (int i = 0; i < 6; ++i) {
            suffix[i] = digits[seed % 36];
            seed /= 36;
        }
        suffix[6] = '\0';
        if (!make_temp_name(slot->temp_path, sizeof slot->temp_path, slot->final_path, dir_length,
                            base, suffix)) {
            return -1;
        }
        const int fd = open(slot->temp_path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Makes the rename itself durable. A file system that cannot sync a
// directory (EINVAL), or a directory we may not open, is no failure of ours.
bool sync_directory(const char* path) {
    const size_t length = directory_length(path);
    char dir[PATH_MAX];
    if (length == 0) {
        std::snprintf(dir, sizeof dir, ".");
    } else {
        std::snprintf(dir, sizeof dir, "%.*s", static_cast<int>(length > 1 ? length - 1 : 1), path);
    }
    const int fd = open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return true;
    const bool good = fsync(fd) == 0 || errno == EINVAL;
    close(fd);
    return good;
}

int give_up(HostHandle* slot) {
    host_free_handle(slot);
    return HOST_ERROR;
}

}  // namespace

namespace {

// follow: the target is the user's file, and a symbolic link to it is kept,
// the file it ends at replaced. Otherwise nothing at the target's name is
// followed: a link there (planted, perhaps dangling) is replaced itself, so
// the text never lands where the link points.
int begin_write(const char* target, bool follow) {
    int handle = 0;
    HostHandle* slot = host_new_handle(&handle);
    if (slot == nullptr) return HOST_ERROR;
    slot->writing = true;
    if (!editor_to_host_path(target, slot->final_path, sizeof slot->final_path)) {
        return give_up(slot);
    }
    if (follow && !follow_host_links(slot->final_path, sizeof slot->final_path)) {
        return give_up(slot);
    }
    struct stat info;
    const int found = follow ? stat(slot->final_path, &info) : lstat(slot->final_path, &info);
    if (found == 0 && S_ISLNK(info.st_mode)) {
        // Only without following: the link goes, a new file takes its name.
        const mode_t mask = umask(0);
        umask(mask);
        slot->mode = 0666 & ~mask;
    } else if (found == 0) {
        // A directory or a device is never replaced by a plain file, and a
        // read-only file is not written, as a DOS open for writing refuses
        // it; the rename would otherwise slip past the missing write bits.
        if (!S_ISREG(info.st_mode) || (info.st_mode & 0222) == 0) return give_up(slot);
        slot->target_exists = true;
        slot->mode = info.st_mode & 07777;
        slot->owner = info.st_uid;
        slot->group = info.st_gid;
    } else if (errno != ENOENT || has_wildcard(target)) {
        // A new file is never named by a wildcard, as on DOS: that name is
        // a listing's pattern, not a file.
        return give_up(slot);
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        slot->mode = 0666 & ~mask;
    }
    // A save that died half-way left its temporary file; the next save of
    // the same file clears it away.
    remove_stale_temps(slot->final_path);
    slot->fd = create_temp_file(slot);
    if (slot->fd < 0) return give_up(slot);
    return handle;
}

}  // namespace

int host_begin_write(const char* target) {
    return begin_write(target, true);
}

int host_begin_write_here(const char* target) {
    return begin_write(target, false);
}

long host_write(int handle, const void* data, long size) {
    HostHandle* slot = host_handle(handle, true);
    if (slot == nullptr || size < 0) return -1;
    const char* next = static_cast<const char*>(data);
    long left = size;
    while (left > 0) {
        const ssize_t written = write(slot->fd, next, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            slot->failed = true;  // the commit must not put a short file in place
            return -1;
        }
        next += written;
        left -= written;
    }
    return size;
}

bool host_commit_write(int handle) {
    HostHandle* slot = host_handle(handle, true);
    if (slot == nullptr) return false;
    bool good = !slot->failed;
    if (good && slot->target_exists && (slot->owner != geteuid() || slot->group != getegid())) {
        // Only root can give the file back to its owner; for anyone else it
        // stays theirs, which is no reason to refuse the save.
        [[maybe_unused]] const int ignored = fchown(slot->fd, slot->owner, slot->group);
    }
    good = good && fchmod(slot->fd, slot->mode) == 0;
    good = good && fsync(slot->fd) == 0;
    if (close(slot->fd) != 0) good = false;
    slot->fd = -1;
    good = good && std::rename(slot->temp_path, slot->final_path) == 0;
    if (!good) {
        unlink(slot->temp_path);
        host_free_handle(slot);
        return false;
    }
    good = sync_directory(slot->final_path);
    host_free_handle(slot);
    return good;
}

void host_abandon_write(int handle) {
    HostHandle* slot = host_handle(handle, true);
    if (slot == nullptr) return;
    if (slot->fd >= 0) close(slot->fd);
    unlink(slot->temp_path);
    host_free_handle(slot);
}
