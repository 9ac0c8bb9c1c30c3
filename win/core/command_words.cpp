/*
 * Splits a command line into words in place, following the Windows rules for blanks, quotes and
 * backslashes. Each word is copied down over the characters already read, so a word's text can
 * only shrink, and the words array points into line. A word that comes out empty is not counted.
 */
#include "win/core/command_words.h"

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

int split_command_words(char* line, char** words, int max_words) {
    int count = 0;
    char* in = line;
    // The null test lets a null line give zero words.
    while (in && count < max_words) {
        while (is_blank(*in)) ++in;
        if (!*in) break;
        // The word's text never outruns what was read, so it is written in place.
        char* const start = in;
        char* out = in;
        bool quoted = false;
        while (*in && (quoted || !is_blank(*in))) {
            if (*in == '\\') {
                int backslashes = 0;
                while (*in == '\\') ++backslashes, ++in;
                if (*in != '"') {
                    while (backslashes-- > 0) *out++ = '\\';
                    continue;
                }
                for (int i = 0; i < backslashes / 2; ++i) *out++ = '\\';
                // For x\\\"y (three backslashes) this gives one backslash and a literal quote:
                // x\"y.
                if (backslashes % 2 == 1) {
                    *out++ = '"';
                    ++in;
                    continue;
                }
            }
            if (*in == '"') {
                // In "say ""hi""" the doubled quotes inside the stretch give say "hi".
                if (quoted && in[1] == '"') {
                    *out++ = '"';
                    in += 2;
                } else {
                    quoted = !quoted;
                    ++in;
                }
                continue;
            }
            *out++ = *in++;
        }
        const bool at_end = *in == '\0';
        if (!at_end) ++in;  // past the blank that ended the word
        *out = '\0';
        // A word such as "" leaves out equal to start and is not stored, although the scan moves
        // past it.
        if (out != start) words[count++] = start;
        if (at_end) break;
    }
    return count;
}
