// The command line's options: which words are options, what they do, and
// the file names left for the editor in their order.
#include "dos/command_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Parsed {
    OptionsAction action;
    std::vector<std::string> files;
    std::string refused;
};

Parsed parse(std::vector<std::string> words) {
    words.insert(words.begin(), "morvax-dos");
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const ParsedOptions options = parse_options(int(words.size()), argv.data());
    Parsed parsed{options.action, {}, options.refused ? options.refused : ""};
    if (options.action == OPTIONS_EDIT) {
        EXPECT_STREQ(argv[0], "morvax-dos");
        EXPECT_EQ(argv[options.argc], nullptr);
        for (int i = 1; i < options.argc; ++i) parsed.files.push_back(argv[i]);
    }
    return parsed;
}

using Files = std::vector<std::string>;

TEST(CommandOptions, FileNamesReachTheEditorInOrder) {
    struct Case {
        std::vector<std::string> words;
        Files files;
    } cases[] = {
        {{}, {}},
        {{"a.txt", "b.txt"}, {"a.txt", "b.txt"}},
        // "--" ends the options: what follows is a file, whatever it looks like.
        {{"--", "--x"}, {"--x"}},
        {{"a.txt", "--", "--help", "-", "--"}, {"a.txt", "--help", "-", "--"}},
        // A lone "-" is a name, as for other programs.
        {{"-"}, {"-"}},
        {{"-", "b"}, {"-", "b"}},
    };
    for (const Case& c : cases) {
        const Parsed parsed = parse(c.words);
        EXPECT_EQ(parsed.action, OPTIONS_EDIT) << ::testing::PrintToString(c.words);
        EXPECT_EQ(parsed.files, c.files) << ::testing::PrintToString(c.words);
    }
}

TEST(CommandOptions, UnknownOptionsAreRefusedNotVisited) {
    struct Case {
        std::vector<std::string> words;
        std::string refused;
    } cases[] = {
        {{"--nativ"}, "--nativ"},
        // Never an abbreviation of a known option.
        {{"--vers"}, "--vers"},
        {{"--help=yes"}, "--help=yes"},
        {{"-h"}, "-h"},
        {{"---"}, "---"},
        // Anywhere before "--", also after a file name.
        {{"a.txt", "--nativ", "b.txt"}, "--nativ"},
        {{"a.txt", "-x", "--", "--y"}, "-x"},
    };
    for (const Case& c : cases) {
        const Parsed parsed = parse(c.words);
        EXPECT_EQ(parsed.action, OPTIONS_REFUSED) << ::testing::PrintToString(c.words);
        EXPECT_EQ(parsed.refused, c.refused) << ::testing::PrintToString(c.words);
    }
}

TEST(CommandOptions, TheFirstOptionDecides) {
    struct Case {
        std::vector<std::string> words;
        OptionsAction action;
    } cases[] = {
        {{"--help"}, OPTIONS_HELP},
        {{"--version"}, OPTIONS_VERSION},
        {{"a.txt", "--version"}, OPTIONS_VERSION},
        {{"--help", "--nativ"}, OPTIONS_HELP},
        {{"--nativ", "--help"}, OPTIONS_REFUSED},
        {{"--version", "--help"}, OPTIONS_VERSION},
        {{"--", "--help"}, OPTIONS_EDIT},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parse(c.words).action, c.action) << ::testing::PrintToString(c.words);
}

}  // namespace
