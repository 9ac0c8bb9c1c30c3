// Crossing between the editor's c:\dir\file names and host paths, finding
// each component whatever the case of its letters on disk.
#include "posix/host_paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace {

char fold_char(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool is_separator(char c) {
    return c == '\\' || c == '/';
}

bool is_drive_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool same_but_case(const char* a, const char* b, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        if (fold_char(a[i]) != fold_char(b[i])) return false;
    }
    return true;
}

bool is_dot_name(const char* name, size_t length) {
    return (length == 1 && name[0] == '.') || (length == 2 && name[0] == '.' && name[1] == '.');
}

// The component at path + start names nothing: look for the entry of its
// directory that differs only in the case of A-Z, the first by bytes when
// several do, and put its spelling in place (same length, same letters).
bool take_spelling_from_disk(char* path, size_t start) {
    const size_t length = std::strlen(path + start);
    DIR* dir = nullptr;
    if (start == 0) {
        dir = opendir(".");
    } else if (start == 1) {
        dir = opendir("/");
    } else {
        path[start - 1] = '\0';  // the separator before the component
        dir = opendir(path);
        path[start - 1] = '/';
    }
    if (dir == nullptr) return false;
    char best[NAME_MAX + 1];
    bool found = false;
    while (const dirent* entry = readdir(dir)) {
        if (std::strlen(entry->d_name) != length) continue;
        if (!same_but_case(entry->d_name, path + start, length)) continue;
        if (!found || std::strcmp(entry->d_name, best) < 0) {
            std::memcpy(best, entry->d_name, length + 1);
            found = true;
        }
    }
    closedir(dir);
    if (found) std::memcpy(path + start, best, length);
    return found;
}

bool fail(int error) {
    errno = error;
    return false;
}

}  // namespace

bool host_errno_is_missing(int error) {
    return error == ENOENT || error == ENOTDIR;
}

bool host_to_editor_path(const char* host_path, char* out, size_t size) {
    if (host_path == nullptr || out == nullptr || host_path[0] != '/') return fail(EINVAL);
    if (size < 4) return fail(ENAMETOOLONG);
    size_t used = 0;
    out[used++] = 'c';
    out[used++] = ':';
    // A separator is written only when a name follows, so "/a//b/" gives c:\a\b.
    bool separator_due = true;
    for (const char* p = host_path; *p != '\0'; ++p) {
        if (*p == '/') {
            separator_due = true;
            continue;
        }
        if (used + (separator_due ? 2 : 1) >= size) {
            out[0] = '\0';
            return fail(ENAMETOOLONG);
        }
        if (separator_due) out[used++] = '\\';
        separator_due = false;
        out[used++] = fold_char(*p);
    }
    if (used == 2) out[used++] = '\\';  // the root: c:\ (size >= 4 checked)
    out[used] = '\0';
    return true;
}

bool editor_to_host_path(const char* name, char* out, size_t size) {
    if (name == nullptr || out == nullptr || size < 2) return fail(EINVAL);
    const char* p = name;
    bool absolute = is_separator(*p);
    if (is_drive_letter(p[0]) && p[1] == ':') {
        if (fold_char(p[0]) != 'c') return fail(ENOENT);  // other drives hold no files
        p += 2;
        // "c:" alone is what the editor makes of c:\dir\.. : the root.
        absolute = *p == '\0' || is_separator(*p);
    }
    size_t used = 0;
    if (absolute) out[used++] = '/';
    out[used] = '\0';
    for (;;) {
        while (is_separator(*p)) ++p;
        if (*p == '\0') break;
        const char* end = p;
        while (*end != '\0' && !is_separator(*end)) ++end;
        const size_t length = static_cast<size_t>(end - p);
        const char* next = end;
        while (is_separator(*next)) ++next;
        const bool last = *next == '\0';
        if (length > NAME_MAX) return fail(ENAMETOOLONG);
        const size_t separator = used > 0 && out[used - 1] != '/' ? 1 : 0;
        if (used + separator + length >= size) return fail(ENAMETOOLONG);
        if (separator != 0) out[used++] = '/';
        const size_t start = used;
        std::memcpy(out + used, p, length);
        used += length;
        out[used] = '\0';
        p = end;
        if (is_dot_name(out + start, length)) continue;
        struct stat info;
        // Only a name that is missing is looked up; any other error is left for
        // the operation itself to report.
        if (lstat(out, &info) == 0 || errno != ENOENT) continue;
        if (take_spelling_from_disk(out, start)) continue;
        if (!last) return fail(ENOENT);
        for (size_t i = start; i < used; ++i) out[i] = fold_char(out[i]);  // a file to be made
    }
    if (used == 0) return fail(ENOENT);  // an empty name
    return true;
}
