// The DOS rules for file names that every host layer shares: how a wildcard
// matches, which files a listing hides, the order names are listed in, and
// the small rules of a name's characters.
#pragma once

#include <cstring>
#include <string_view>

#include "core/text/chars.h"

// Names compare with A-Z folded to a-z, and nothing else: to_lower.
inline char fold_char(char c) {
    return static_cast<char>(to_lower(static_cast<unsigned char>(c)));
}

// "\" and "/" both separate a name's components.
inline bool is_separator(char c) {
    return c == '\\' || c == '/';
}

// The last component of a name (after its last "\", "/" or ":").
inline const char* last_component(const char* name) {
    const char* last = name;
    for (const char* p = name; *p != '\0'; ++p) {
        if (is_separator(*p) || *p == ':') last = p + 1;
    }
    return last;
}

// True when the last component holds "*" or "?": a listing's pattern, which
// never names a file.
inline bool has_wildcard(const char* name) {
    return std::strpbrk(last_component(name), "*?") != nullptr;
}

// "*" any run of characters (dots too), "?" exactly one, letters in any
// case. DOS reads a name as stem and extension, so a pattern ending in ".*"
// also matches names without a dot ("*.*" every name, "readme.*" plain
// readme), and one ending in "." matches only those ("*.").
bool dos_name_matches(std::string_view pattern, const char* name);

// Names starting with a dot are hidden from listings.
bool dos_name_hidden(const char* name);

// Name order as the editor shows names: folded to lower case, then by bytes.
bool dos_name_before(const char* a, const char* b);
