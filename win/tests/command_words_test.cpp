// The command line's words: blanks split them, a double-quoted stretch keeps
// its blanks, and backslashes count only right before a quote.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win/core/command_words.h"

namespace {

// The line is copied into a writable, NUL-terminated buffer because split_command_words takes a
// char*. The pointer array has one slot more than the limit, and every slot starts null.
std::vector<std::string> split(const std::string& text, int max_words = 49) {
    std::vector<char> line(text.begin(), text.end());
    line.push_back('\0');
    std::vector<char*> words(size_t(max_words) + 1, nullptr);
    const int n = split_command_words(line.data(), words.data(), max_words);
    // The words point into the local buffer, so they are copied into strings before it goes out of
    // scope.
    return {words.begin(), words.begin() + n};
}

using Words = std::vector<std::string>;

}  // namespace

// Worked cases: a\\"b c" gives a\b c, because two backslashes before a quote become one and the
// quote opens a stretch. a\\\"b gives a\"b, because the odd backslash makes the quote literal.
// Inside quotes, "" yields one quote.
TEST(CommandWords, WindowsQuotingRules) {
    const struct {
        const char* line;
        Words words;
    } cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"a.txt", {"a.txt"}},
        {"  a.txt \t b.txt  ", {"a.txt", "b.txt"}},
        {"\"a b.txt\"", {"a b.txt"}},
        {"\"C:\\My Documents\\a b.txt\" c.txt", {"C:\\My Documents\\a b.txt", "c.txt"}},
        {"one\" two \"three", {"one two three"}},
        {"\"unclosed quote to the end", {"unclosed quote to the end"}},
        {"C:\\dir\\ x", {"C:\\dir\\", "x"}},
        {"\"C:\\dir\\\\\" x", {"C:\\dir\\", "x"}},
        {"a\\\\b", {"a\\\\b"}},
        {"a\\\"b", {"a\"b"}},
        {"a\\\\\"b c\"", {"a\\b c"}},
        {"a\\\\\\\"b c", {"a\\\"b", "c"}},
        {"\"a \"\"quoted\"\" word\"", {"a \"quoted\" word"}},
        {"\"\" b.txt", {"b.txt"}},
        {"\"\"\"\"", {"\""}},
    };
    // The brackets show leading and trailing blanks in a failure message.
    for (const auto& c : cases) EXPECT_EQ(split(c.line), c.words) << '[' << c.line << ']';
}

// Sixty words against a limit of 49 keep only the first 49, w0 to w48.
TEST(CommandWords, AtMostTheWordsAsked) {
    std::string line;
    for (int i = 0; i < 60; ++i) line += "w" + std::to_string(i) + " ";
    const Words words = split(line, 49);
    ASSERT_EQ(words.size(), 49u);
    EXPECT_EQ(words.front(), "w0");
    EXPECT_EQ(words.back(), "w48");
}
