// Following symbolic links to the file they end at, so that saving and
// backups act on that file and leave the links as they are.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/files/host.h"
#include "posix/host_paths.h"

namespace {

constexpr int max_link_hops = 40;  // as the kernel allows before ELOOP

}  // namespace

// A relative link is joined to the directory text of the link without tidying
// "..", so that the kernel resolves it the way it resolves the link.
bool follow_host_links(char* path, size_t size) {
    for (int hop = 0; hop < max_link_hops; ++hop) {
        struct stat info;
        if (lstat(path, &info) != 0 || !S_ISLNK(info.st_mode)) return true;
        char link[PATH_MAX];
        const ssize_t length = readlink(path, link, sizeof link);
        if (length < 0) return false;
        if (static_cast<size_t>(length) >= sizeof link) {
            errno = ENAMETOOLONG;
            return false;
        }
        const char* slash = std::strrchr(path, '/');
        const size_t keep = link[0] == '/' || slash == nullptr ? 0 : slash - path + 1;
        if (keep + static_cast<size_t>(length) >= size) {
            errno = ENAMETOOLONG;
            return false;
        }
        std::memcpy(path + keep, link, static_cast<size_t>(length));
        path[keep + static_cast<size_t>(length)] = '\0';
    }
    errno = ELOOP;
    return false;
}

bool host_final_name(const char* name, char* out, size_t size) {
    char path[PATH_MAX];
    if (!editor_to_host_path(name, path, sizeof path)) return false;
    struct stat info;
    if (lstat(path, &info) != 0 || !S_ISLNK(info.st_mode)) {
        const int length = std::snprintf(out, size, "%s", name);
        return length >= 0 && static_cast<size_t>(length) < size;
    }
    if (!follow_host_links(path, sizeof path)) return false;
    // The directory written out in full, so that the name has no ".." in it.
    char* slash = std::strrchr(path, '/');
    char directory[PATH_MAX];
    if (slash == path) {
        std::snprintf(directory, sizeof directory, "/");
    } else {
        if (slash != nullptr) *slash = '\0';
        if (realpath(slash != nullptr ? path : ".", directory) == nullptr) return false;
    }
    char full[PATH_MAX];
    const char* base = slash != nullptr ? slash + 1 : path;
    const char* separator = std::strcmp(directory, "/") == 0 ? "" : "/";
    const int length = std::snprintf(full, sizeof full, "%s%s%s", directory, separator, base);
    if (length < 0 || static_cast<size_t>(length) >= sizeof full) {
        errno = ENAMETOOLONG;
        return false;
    }
    return host_to_editor_path(full, out, size);
}

bool host_link_target(const char* name, char* out, size_t size) {
    if (size == 0) return false;
    out[0] = '\0';
    char path[PATH_MAX];
    struct stat info;
    if (!editor_to_host_path(name, path, sizeof path) || lstat(path, &info) != 0 ||
        !S_ISLNK(info.st_mode)) {
        return false;
    }
    if (host_final_name(name, out, size)) return true;
    // Not to be named in the editor's form: what the link says, as it says it.
    char link[PATH_MAX];
    const ssize_t length = readlink(path, link, sizeof link - 1);
    if (length >= 0) link[length] = '\0';
    std::snprintf(out, size, "%s", length >= 0 ? link : "");
    return true;
}
