// Completion of a command name over the sorted command-name table.
#include <cstring>

#include "core/command/echo.h"
#include "core/command/keymap.h"

static const char* name_at(int index) {
    return command_entry(index).name;
}

static bool starts_with(const char* name, const char* text, size_t length) {
    return name && std::strncmp(name, text, length) == 0;
}

// Copies characters of `from` after the text while `more` allows; with SPC
// the copy ends after a "-", so each SPC completes one word.
template <typename More>
static int extend(char* text, int n, int size, const char* from, KeyCode key, More more) {
    int added = 0;
    while (n + added < size - 1 && from[n + added] && more(n + added)) {
        char c = from[n + added];
        text[n + added++] = c;
        if (key == ' ' && c == '-') break;
    }
    text[n + added] = '\0';
    return added;
}

int complete_command_name(char* text, int size, KeyCode key) {
    int count = command_count();
    size_t length = std::strlen(text);
    int n = int(length);
    if (count <= 0) return -2;
    // The entry equal to the text or the greatest name below it.
    int a = command_index(text, true);
    if (a < 0) a = 0;
    if (!starts_with(name_at(a), text, length)) {
        if (a + 1 >= count || !starts_with(name_at(a + 1), text, length)) return -2;
        ++a;
    }
    if (key == '\r' && std::strcmp(name_at(a), text) == 0) return -1;
    int b = a + 1;
    while (b < count && starts_with(name_at(b), text, length)) ++b;
    if (b - a == 1) return extend(text, n, size, name_at(a), key, [](int) { return true; });
    const char* first = name_at(a);
    const char* last = name_at(b - 1);
    int added = extend(text, n, size, first, key, [&](int i) { return first[i] == last[i]; });
    return added > 0 ? added : -3;
}
