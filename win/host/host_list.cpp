// Directory searches: every entry of the directory through FindFirstFile and
// FindNextFile, matched and ordered by the editor's own rules rather than by
// the file system's (which also matches the short 8.3 names).
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "core/files/host.h"
#include "win/host/host_paths.h"

namespace {

char fold_char(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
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

// A pattern ending in ".*" also matches names without a dot, and one ending
// in "." matches only those.
bool dos_match(std::string_view pattern, const char* name) {
    if (wildcard_match(pattern, name)) return true;
    if (std::strchr(name, '.') != nullptr) return false;
    if (pattern.ends_with(".*")) return wildcard_match(pattern.substr(0, pattern.size() - 2), name);
    if (pattern.ends_with('.')) return wildcard_match(pattern.substr(0, pattern.size() - 1), name);
    return false;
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

constexpr DWORD not_listed = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN |
                             FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DEVICE;

// Collects the ordinary files that match; reading stops early only when
// memory runs out, and what was found is still listed.
void collect_matches(const char* search, std::string_view wildcard, NameList* list) {
    WIN32_FIND_DATAA found;
    const HANDLE find = FindFirstFileA(search, &found);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        if ((found.dwFileAttributes & not_listed) != 0) continue;
        if (found.cFileName[0] == '.') continue;  // "." and "..", and hidden on the host
        if (!dos_match(wildcard, found.cFileName)) continue;
        if (!add_name(list, found.cFileName)) break;
    } while (FindNextFileA(find, &found));
    FindClose(find);
}

}  // namespace

int host_list_files(const char* pattern, HostFileVisitor visit, void* context) {
    if (pattern == nullptr || visit == nullptr) return 0;
    char search[MAX_PATH];
    if (!windows_path(pattern, search, sizeof search - 2)) return 0;
    // Search every entry of the directory, and match the pattern here.
    char* wildcard_start = const_cast<char*>(last_component(search));
    char wildcard[MAX_PATH];
    std::strcpy(wildcard, wildcard_start);
    if (wildcard[0] == '\0') return 0;
    std::strcpy(wildcard_start, "*");
    NameList list;
    collect_matches(search, wildcard, &list);
    std::sort(list.starts, list.starts + list.count,
              [&list](size_t a, size_t b) { return folded_before(list.text + a, list.text + b); });
    for (int i = 0; i < list.count; ++i) visit(list.text + list.starts[i], context);
    std::free(list.text);
    std::free(list.starts);
    return list.count;
}
