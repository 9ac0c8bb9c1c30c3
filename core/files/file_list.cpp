// The host enumerates a directory; the matching, the hiding and the order
// are the editor's own (dos_names.h).
#include "core/files/file_list.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "core/base/memory.h"
#include "core/files/dos_names.h"
#include "core/files/host.h"

namespace {

// A directory part this long or longer makes split_pattern fail, and the listing is then empty.
constexpr size_t DIRECTORY_MAX = 4096;

// The names found, one block of NUL-ended texts and their offsets.
struct NameList {
    // Names sit back to back, each ended by NUL.
    char* text = nullptr;
    size_t used = 0;
    size_t capacity = 0;
    // Offsets into text rather than pointers, since growing text may move it.
    size_t* starts = nullptr;
    int count = 0;
    int room = 0;
    bool full = false;  // memory ran out: keep what was found
    // A view into the caller's pattern, valid only during list_files.
    std::string_view wildcard;
};

// Text grows to double its size or to fit the name plus 4096, whichever is larger; the first "a.c"
// (4 bytes) gives 4100. Offsets start at 64 slots and double. On failure the name is not added and
// used and count stay as they were.
bool add_name(NameList* list, const char* name) {
    const size_t length = std::strlen(name) + 1;
    if (list->used + length > list->capacity) {
        const size_t capacity = std::max(list->capacity * 2, list->used + length + 4096);
        char* text = static_cast<char*>(mem_realloc(list->text, capacity));
        if (text == nullptr) return false;
        list->text = text;
        list->capacity = capacity;
    }
    if (list->count == list->room) {
        const int room = list->room == 0 ? 64 : list->room * 2;
        void* starts = mem_realloc(list->starts, static_cast<size_t>(room) * sizeof(size_t));
        if (starts == nullptr) return false;
        list->starts = static_cast<size_t*>(starts);
        list->room = room;
    }
    std::memcpy(list->text + list->used, name, length);
    list->starts[list->count++] = list->used;
    list->used += length;
    return true;
}

void take_name(const char* name, void* context) {
    auto* list = static_cast<NameList*>(context);
    // Hidden names are dropped before matching, and nothing more is taken once memory has run out.
    if (list->full || dos_name_hidden(name) || !dos_name_matches(list->wildcard, name)) return;
    if (!add_name(list, name)) list->full = true;
}

// Splits pattern into its directory ("c:\dir\", "c:" or "") and the
// wildcard after it.
bool split_pattern(const char* pattern, char* directory, size_t size, std::string_view* wildcard) {
    const char* last = nullptr;
    for (const char* p = pattern; *p != '\0'; ++p) {
        if (is_separator(*p)) last = p;
    }
    size_t length = 0;
    if (last != nullptr) {
        length = static_cast<size_t>(last - pattern) + 1;
    } else if (pattern[0] != '\0' && pattern[1] == ':') {
        length = 2;
    }
    // For example, "c:\dir\*.c" gives directory "c:\dir\" (length 7) and wildcard "*.c".
    if (length >= size) return false;
    std::memcpy(directory, pattern, length);
    directory[length] = '\0';
    *wildcard = pattern + length;
    return true;
}

}  // namespace

int list_files(const char* pattern, FileVisitor visit, void* context) {
    if (pattern == nullptr || visit == nullptr) return 0;
    char directory[DIRECTORY_MAX];
    NameList list;
    // A pattern that ends in a separator has an empty wildcard and lists nothing.
    if (!split_pattern(pattern, directory, sizeof directory, &list.wildcard) ||
        list.wildcard.empty()) {
        return 0;
    }
    host_list_directory(directory, take_name, &list);
    // The offsets are sorted and compared through text, so the name block itself never moves.
    std::sort(list.starts, list.starts + list.count, [&list](size_t a, size_t b) {
        return dos_name_before(list.text + a, list.text + b);
    });
    for (int i = 0; i < list.count; ++i) visit(list.text + list.starts[i], context);
    // The names are freed once visiting ends, so a visitor must copy any name it keeps.
    mem_release(list.text);
    mem_release(list.starts);
    return list.count;
}
