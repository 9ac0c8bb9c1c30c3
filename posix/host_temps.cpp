// Temporary files of safe writes: their names, and the clean-up of those
// left behind when an editor died in the middle of a save.
#include "posix/host_temps.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t SUFFIX_LENGTH = 6;

bool is_suffix_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The process id in an entry "." base ".~" pid "-" suffix, or 0 when the
// entry is no temporary file of this target.
long temp_owner(const char* entry, const char* base, size_t base_length) {
    if (entry[0] != '.' || std::strncmp(entry + 1, base, base_length) != 0) return 0;
    const char* p = entry + 1 + base_length;
    if (p[0] != '.' || p[1] != '~') return 0;
    p += 2;
    long pid = 0;
    const char* digits = p;
    while (*p >= '0' && *p <= '9' && p - digits < 10) pid = pid * 10 + (*p++ - '0');
    if (p == digits || *p++ != '-') return 0;
    for (size_t i = 0; i < SUFFIX_LENGTH; ++i)
        if (!is_suffix_char(p[i])) return 0;
    return p[SUFFIX_LENGTH] == '\0' ? pid : 0;
}

// Only a process that certainly no longer exists: one we may not signal
// (another user's) is alive as far as we know.
bool process_is_gone(long pid) {
    if (pid <= 0 || pid == static_cast<long>(getpid()) || pid > INT_MAX) return false;
    return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace

bool make_temp_name(char* out, size_t size, const char* dir, size_t dir_length, const char* base,
                    const char* suffix) {
    const int length =
        std::snprintf(out, size, "%.*s.%.*s.~%ld-%s", static_cast<int>(dir_length), dir,
                      static_cast<int>(TEMP_BASE_MAX), base, static_cast<long>(getpid()), suffix);
    return length >= 0 && static_cast<size_t>(length) < size;
}

void remove_stale_temps(const char* final_path) {
    const char* slash = std::strrchr(final_path, '/');
    const char* base = slash ? slash + 1 : final_path;
    const size_t base_length = std::strlen(base);
    // A cut base name could stand for another target as well.
    if (base_length == 0 || base_length > TEMP_BASE_MAX) return;
    char dir[PATH_MAX];
    if (slash == nullptr) {
        std::snprintf(dir, sizeof dir, ".");
    } else {
        const int length = slash == final_path ? 1 : static_cast<int>(slash - final_path);
        if (std::snprintf(dir, sizeof dir, "%.*s", length, final_path) >=
            static_cast<int>(sizeof dir))
            return;
    }
    DIR* listing = opendir(dir);
    if (listing == nullptr) return;
    const int dir_fd = dirfd(listing);
    while (const dirent* entry = readdir(listing)) {
        const long pid = temp_owner(entry->d_name, base, base_length);
        if (pid == 0 || !process_is_gone(pid)) continue;
        struct stat info;
        if (fstatat(dir_fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(info.st_mode) || info.st_uid != geteuid()) continue;
        unlinkat(dir_fd, entry->d_name, 0);
    }
    closedir(listing);
}
