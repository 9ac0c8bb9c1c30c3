/*
 * Builds the clock and window title strings into the caller's buffers with snprintf, so any result
 * too long for its buffer is cut to fit.
 */
#include "win/view/title_text.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "core/editor/main_loop.h"

void format_clock(int hour, int minute, char* out, size_t size) {
    const bool pm = hour > 12;
    std::snprintf(out, size, "  %d:%02d%s", pm ? hour - 12 : hour, minute, pm ? "pm" : "am");
}

void format_title(bool minimised, const char* directory, const char* clock, char* out,
                  size_t size) {
    char middle[300] = "";
    if (!minimised && directory && *directory) {
        // The version up to and including its first blank.
        const char* blank = std::strchr(version_text, ' ');
        // With no blank, the whole version is used; "2.1 beta" gives 4, the blank included.
        const int version_length =
            blank ? int(blank - version_text) + 1 : int(std::strlen(version_text));
        char folded[260];
        size_t i = 0;
        // Slashes become backslashes and letters become lower case; a directory longer than 259
        // bytes is cut there.
        for (; directory[i] && i < sizeof folded - 1; ++i) {
            const char c = directory[i] == '/' ? '\\' : directory[i];
            folded[i] = char(std::tolower(static_cast<unsigned char>(c)));
        }
        folded[i] = '\0';
        std::snprintf(middle, sizeof middle, "%.*s   (%s) ", version_length, version_text, folded);
    }
    // A null clock adds nothing; while minimised, or without a directory, only the clock follows
    // the name.
    std::snprintf(out, size, "morvax %s%s", middle, clock ? clock : "");
}
