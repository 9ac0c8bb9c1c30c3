// The command line's options: a table of names, matched whole.
#include "dos/command_options.h"

#include <array>
#include <string_view>

namespace {

struct OptionName {
    std::string_view name;
    OptionsAction action;
};

constexpr std::array<OptionName, 2> option_names{{
    {"--help", OPTIONS_HELP},
    {"--version", OPTIONS_VERSION},
}};

}  // namespace

ParsedOptions parse_options(int argc, char** argv) {
    // files is the next slot for a kept name, after argv[0]; it never passes i, so moving a name
    // down never overwrites a word not yet read.
    int files = 1;
    bool options_ended = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        // Words after "--", empty words and a lone "-" are kept as names.
        if (options_ended || word.size() < 2 || word[0] != '-') {
            argv[files++] = argv[i];
            continue;
        }
        if (word == "--") {
            options_ended = true;
            continue;
        }
        OptionsAction action = OPTIONS_REFUSED;
        for (const OptionName& option : option_names)
            if (word == option.name) action = option.action;
        // Any other dash word ends parsing at once: "a.txt --vers" gives OPTIONS_REFUSED with
        // refused pointing at "--vers".
        return {action, 0, action == OPTIONS_REFUSED ? argv[i] : nullptr};
    }
    argv[files] = nullptr;
    return {OPTIONS_EDIT, files, nullptr};
}
