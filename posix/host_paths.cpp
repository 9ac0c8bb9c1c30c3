// Crossing between the editor's c:\dir\file names and host paths, finding
// each component whatever the case of its letters on disk.
#include "posix/host_paths.h"

#include "core/files/dos_names.h"
#include "posix/host_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace {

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

bool fail_cleared(char* out, int error) {
    out[0] = '\0';
    return fail(error);
}

bool has_upper(const char* text, size_t length) {
    for (size_t i = 0; i < length; ++i)
        if (text[i] >= 'A' && text[i] <= 'Z') return true;
    return false;
}

// The entry component (length bytes at host_path + offset of component) has
// capitals, and its name in lower case finds another entry of the same
// directory (the exact lower-case one, or a twin earlier by bytes): its
// editor form must keep them, or the name would lead to that other file.
bool reaches_another_entry(const char* host_path, const char* component, size_t length) {
    if (!has_upper(component, length)) return false;
    const size_t start = static_cast<size_t>(component - host_path);
    char path[PATH_MAX];
    if (start + length >= sizeof path) return false;
    std::memcpy(path, host_path, start + length);
    path[start + length] = '\0';
    struct stat own;
    if (lstat(path, &own) != 0) return false;
    for (size_t i = start; i < start + length; ++i) path[i] = fold_char(path[i]);
    struct stat other;
    if (lstat(path, &other) == 0) return other.st_ino != own.st_ino || other.st_dev != own.st_dev;
    if (!take_spelling_from_disk(path, start)) return false;
    return std::memcmp(path + start, component, length) != 0;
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
    out[used] = '\0';
    // A separator is written only when a name follows, so "/a//b/" gives c:\a\b.
    for (const char* p = host_path; *p != '\0';) {
        if (*p == '/') {
            ++p;
            continue;
        }
        const char* end = p;
        while (*end != '\0' && *end != '/') ++end;
        const size_t length = static_cast<size_t>(end - p);
        const HostCase letters =
            reaches_another_entry(host_path, p, length) ? HOST_CASE_ESCAPE : HOST_CASE_FOLD;
        if (used + 1 >= size) return fail_cleared(out, ENAMETOOLONG);
        out[used++] = '\\';
        if (!host_component_to_editor(p, length, letters, out, size, &used))
            return fail_cleared(out, ENAMETOOLONG);
        p = end;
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
        const size_t separator = used > 0 && out[used - 1] != '/' ? 1 : 0;
        if (used + separator >= size) return fail(ENAMETOOLONG);
        if (separator != 0) out[used++] = '/';
        out[used] = '\0';
        const size_t start = used;
        // Capitals as given: a name spelled exactly so on disk is that file.
        if (!editor_component_to_host(p, length, false, out, size, &used)) {
            return fail(ENAMETOOLONG);
        }
        if (used - start > NAME_MAX) return fail(ENAMETOOLONG);
        const char* const component = p;
        p = end;
        if (is_dot_name(out + start, used - start)) continue;
        struct stat info;
        // Only a name that is missing is looked up; any other error is left for
        // the operation itself to report.
        if (lstat(out, &info) == 0 || errno != ENOENT) continue;
        // Then the name in lower case, as the editor's own names are.
        if (has_upper(out + start, used - start)) {
            for (size_t i = start; i < used; ++i) out[i] = fold_char(out[i]);
            if (lstat(out, &info) == 0 || errno != ENOENT) continue;
        }
        if (take_spelling_from_disk(out, start)) continue;
        if (!last) return fail(ENOENT);
        // A file to be made: its letters folded, those of escapes kept.
        used = start;
        out[used] = '\0';
        if (!editor_component_to_host(component, length, true, out, size, &used)) {
            return fail(ENAMETOOLONG);
        }
    }
    if (used == 0) return fail(ENOENT);  // an empty name
    return true;
}
