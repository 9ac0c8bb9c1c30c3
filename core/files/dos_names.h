// The DOS rules for file names that every host layer shares: how a wildcard
// matches, which files a listing hides, and the order names are listed in.
#pragma once

#include <string_view>

// "*" any run of characters (dots too), "?" exactly one, letters in any
// case. DOS reads a name as stem and extension, so a pattern ending in ".*"
// also matches names without a dot ("*.*" every name, "readme.*" plain
// readme), and one ending in "." matches only those ("*.").
bool dos_name_matches(std::string_view pattern, const char* name);

// Names starting with a dot are hidden from listings.
bool dos_name_hidden(const char* name);

// Name order as the editor shows names: folded to lower case, then by bytes.
bool dos_name_before(const char* a, const char* b);
