// The file-name rules every host layer's listings follow: DOS wildcards,
// hidden names and the folded order, without a file system.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/files/dos_names.h"

namespace {

TEST(DosNames, WildcardsMatchAsOnDos) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {"*.c", "main.c", true},  {"*.c", "MAIN.C", true},      {"*.c", "main.cpp", false},
        {"*", "a.b.c", true},     {"?.c", "a.c", true},         {"?.c", "ab.c", false},
        {"*.*", "readme", true},  {"readme.*", "readme", true}, {"readme.*", "readme.txt", true},
        {"*.", "readme", true},   {"*.", "readme.txt", false},  {"a*b*c", "aXbYc", true},
        {"a*b*c", "aXbY", false}, {"*.c", ".c", true},          {"x", "X", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dos_name_matches(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

TEST(DosNames, DotNamesAreHidden) {
    EXPECT_TRUE(dos_name_hidden(".profile"));
    EXPECT_FALSE(dos_name_hidden("profile"));
    EXPECT_FALSE(dos_name_hidden("a.b"));
}

TEST(DosNames, OrderFoldsCaseThenComparesBytes) {
    std::vector<const char*> names = {"b", "B", "a.c", "A.C", "_x", "ab", "Ab", "a"};
    std::sort(names.begin(), names.end(), dos_name_before);
    // "_" sorts before the folded letters; a shorter name before its longer forms.
    const std::vector<std::string> expected = {"_x", "a", "A.C", "a.c", "Ab", "ab", "B", "b"};
    ASSERT_EQ(names.size(), expected.size());
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(names[i], expected[i]) << i;
}

// Both host layers fold and split names by these: only A-Z fold (the
// accented letters of the code page stay as they are), "/" separates like
// "\", and a wildcard counts only in the last component.
TEST(DosNames, CharacterRulesOfNames) {
    for (int c = 0; c < 256; ++c) {
        const char expected = c >= 'A' && c <= 'Z' ? char(c + 32) : char(c);
        EXPECT_EQ(fold_char(char(c)), expected) << c;
    }
    EXPECT_TRUE(is_separator('\\'));
    EXPECT_TRUE(is_separator('/'));
    EXPECT_FALSE(is_separator(':'));

    struct Case {
        const char* name;
        const char* last;
        bool wildcard;
    };
    const Case cases[] = {
        {"c:\\src\\*.c", "*.c", true},
        {"c:\\src/a?.c", "a?.c", true},
        {"c:*.c", "*.c", true},
        {"c:\\a*b\\x.c", "x.c", false},
        {"c:\\a*b/x.c", "x.c", false},
        {"c:\\dir\\", "", false},
        {"notes.txt", "notes.txt", false},
        {"", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(last_component(c.name), c.last) << c.name;
        EXPECT_EQ(has_wildcard(c.name), c.wildcard) << c.name;
    }
}

}  // namespace
