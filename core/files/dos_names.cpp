/*
 * Implements the wildcard, hiding and ordering rules that dos_names.h declares. A backtracking
 * matcher does the plain match. A second try lets patterns ending in ".*" or "." match names that
 * have no dot. Ordering compares folded characters and breaks ties by raw bytes.
 */
#include "core/files/dos_names.h"

#include <cstring>

namespace {

bool wildcard_match(std::string_view pattern, const char* name) {
    size_t p = 0;
    size_t star = std::string_view::npos;
    const char* resume = nullptr;
    while (*name != '\0') {
        if (p < pattern.size() && pattern[p] == '*') {
            // Remembers where the latest star sits and where in the name it began, so a later
            // mismatch can let the star swallow one more character; "*.c" against "a.b.c" ends
            // with the star covering "a.b".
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
    // Stars left over at the end match nothing, so "abc*" matches "abc".
    return p == pattern.size();
}

}  // namespace

bool dos_name_matches(std::string_view pattern, const char* name) {
    if (wildcard_match(pattern, name)) return true;
    // A name with a dot had its one chance in the plain match above.
    if (std::strchr(name, '.') != nullptr) return false;
    // "readme.*" is retried as "readme" against the dotless name "readme".
    if (pattern.ends_with(".*")) return wildcard_match(pattern.substr(0, pattern.size() - 2), name);
    if (pattern.ends_with('.')) return wildcard_match(pattern.substr(0, pattern.size() - 1), name);
    return false;
}

bool dos_name_hidden(const char* name) {
    return name[0] == '.';
}

bool dos_name_before(const char* a, const char* b) {
    size_t i = 0;
    while (a[i] != '\0' && fold_char(a[i]) == fold_char(b[i])) ++i;
    // The unsigned cast sorts bytes above 127 after ASCII.
    const auto folded_a = static_cast<unsigned char>(fold_char(a[i]));
    const auto folded_b = static_cast<unsigned char>(fold_char(b[i]));
    if (folded_a != folded_b) return folded_a < folded_b;
    // Names equal once folded fall back to raw bytes, so "README" sorts before "readme" and the
    // order is never ambiguous.
    return std::strcmp(a, b) < 0;
}
