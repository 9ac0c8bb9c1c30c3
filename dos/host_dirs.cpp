// Drives, the current directory and directory searches. Only drive C: (the
// host's root) holds anything; the other letters are names without files.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "core/files/host.h"
#include "dos/host_paths.h"

namespace {

constexpr int drive_c = 2;
constexpr int drive_count = 26;

char fold_char(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool is_separator(char c) {
    return c == '\\' || c == '/';
}

// "*" any run of characters (dots too), "?" exactly one, letters in any case.
bool wildcard_match(std::string_view pattern, const char* name) {
    size_t p = 0;
    size_t star = std::string_view::npos;
    const char* resume = nullptr;
    while (*name != '\0') {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = name;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || fold_char(pattern[p]) == fold_char(*name))) {
            ++p;
            ++name;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// DOS reads a name as stem and extension, so a pattern ending in ".*" also
// matches names without a dot ("*.*" every name, "readme.*" plain readme),
// and one ending in "." matches only those ("*.").
bool dos_match(std::string_view pattern, const char* name) {
    if (wildcard_match(pattern, name)) return true;
    if (std::strchr(name, '.') != nullptr) return false;
    if (pattern.ends_with(".*")) return wildcard_match(pattern.substr(0, pattern.size() - 2), name);
    if (pattern.ends_with('.')) return wildcard_match(pattern.substr(0, pattern.size() - 1), name);
    return false;
}

// The names found, one block of NUL-ended texts and their offsets.
struct NameList {
    char* text = nullptr;
    size_t used = 0;
    size_t capacity = 0;
    size_t* starts = nullptr;
    int count = 0;
    int room = 0;
};

bool add_name(NameList* list, const char* name) {
    const size_t length = std::strlen(name) + 1;
    if (list->used + length > list->capacity) {
        const size_t capacity = std::max(list->capacity * 2, list->used + length + 4096);
        char* text = static_cast<char*>(std::realloc(list->text, capacity));
        if (text == nullptr) return false;
        list->text = text;
        list->capacity = capacity;
    }
    if (list->count == list->room) {
        const int room = list->room == 0 ? 64 : list->room * 2;
        void* starts = std::realloc(list->starts, static_cast<size_t>(room) * sizeof(size_t));
        if (starts == nullptr) return false;
        list->starts = static_cast<size_t*>(starts);
        list->room = room;
    }
    std::memcpy(list->text + list->used, name, length);
    list->starts[list->count++] = list->used;
    list->used += length;
    return true;
}

// Name order as the editor shows names: folded, then by bytes.
bool folded_before(const char* a, const char* b) {
    size_t i = 0;
    while (a[i] != '\0' && fold_char(a[i]) == fold_char(b[i])) ++i;
    const auto folded_a = static_cast<unsigned char>(fold_char(a[i]));
    const auto folded_b = static_cast<unsigned char>(fold_char(b[i]));
    if (folded_a != folded_b) return folded_a < folded_b;
    return std::strcmp(a, b) < 0;
}

// Collects the plain files of dir that match; reading stops early only when
// memory runs out, and what was found is still listed.
void collect_matches(DIR* dir, std::string_view pattern, NameList* list) {
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') continue;  // hidden, and "." and ".."
        if (!dos_match(pattern, entry->d_name)) continue;
        struct stat info;
        if (fstatat(dirfd(dir), entry->d_name, &info, 0) != 0 || !S_ISREG(info.st_mode)) continue;
        if (!add_name(list, entry->d_name)) return;
    }
}

// Splits pattern into the host directory to search and the wildcard part.
bool split_pattern(const char* pattern, char* dir, size_t size, std::string_view* wildcard) {
    const char* last = nullptr;
    for (const char* p = pattern; *p != '\0'; ++p) {
        if (is_separator(*p)) last = p;
    }
    if (last != nullptr) {
        const size_t length = static_cast<size_t>(last - pattern) + 1;
        char editor_dir[PATH_MAX];
        if (length >= sizeof editor_dir) return false;
        std::memcpy(editor_dir, pattern, length);
        editor_dir[length] = '\0';
        *wildcard = last + 1;
        return editor_to_host_path(editor_dir, dir, size);
    }
    // "c:*.c" or "*.c": the current directory of the (only) drive.
    if (pattern[0] != '\0' && pattern[1] == ':') {
        if (fold_char(pattern[0]) != 'c') return false;
        pattern += 2;
    }
    *wildcard = pattern;
    std::snprintf(dir, size, ".");
    return true;
}

}  // namespace

int host_current_drive() {
    return drive_c;
}

// Selecting another drive changes nothing: it has no directories to be in.
bool host_select_drive(int drive) {
    return drive == drive_c;
}

bool host_drive_directory(int drive, char* out, size_t size) {
    if (out == nullptr || drive < 0 || drive >= drive_count) return false;
    if (drive != drive_c) {
        // Its root, so that names on it can still be expanded.
        if (size < 4) return false;
        std::snprintf(out, size, "%c:\\", 'a' + drive);
        return true;
    }
    char path[PATH_MAX];
    return getcwd(path, sizeof path) != nullptr && host_to_editor_path(path, out, size);
}

bool host_change_directory(const char* path) {
    char host_path[PATH_MAX];
    return editor_to_host_path(path, host_path, sizeof host_path) && chdir(host_path) == 0;
}

int host_list_files(const char* pattern, HostFileVisitor visit, void* context) {
    if (pattern == nullptr || visit == nullptr) return 0;
    char dir_path[PATH_MAX];
    std::string_view wildcard;
    if (!split_pattern(pattern, dir_path, sizeof dir_path, &wildcard) || wildcard.empty()) {
        return 0;
    }
    DIR* dir = opendir(dir_path);
    if (dir == nullptr) return 0;
    NameList list;
    collect_matches(dir, wildcard, &list);
    closedir(dir);
    std::sort(list.starts, list.starts + list.count,
              [&list](size_t a, size_t b) { return folded_before(list.text + a, list.text + b); });
    for (int i = 0; i < list.count; ++i) visit(list.text + list.starts[i], context);
    std::free(list.text);
    std::free(list.starts);
    return list.count;
}
