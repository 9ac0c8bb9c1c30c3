// The words of the program's command line, split as Windows programs split
// theirs: at blanks and tabs, a double-quoted stretch (which may hold blanks)
// being part of one word, so that "C:\My Documents\a b.txt" is one name.
#pragma once

// Splits line in place into at most max_words words, stored in words; the
// text of each word (quotes removed) overwrites the line. Backslashes are
// plain characters except right before a quote: 2n of them give n and the
// quote opens or closes a quoted stretch, 2n + 1 give n and a literal quote.
// Inside a quoted stretch "" is a literal quote. A word that comes out empty
// ("") names nothing and is left out. Returns the number of words.
int split_command_words(char* line, char** words, int max_words);
