// The command line's options. Each is a whole word (no abbreviations, so
// that a misspelt option is never taken for another) and may come before,
// between or after the file names; "--" ends the options, so that a file
// whose name starts with "-" can still be named, and a lone "-" is a file.
#pragma once

enum OptionsAction {
    OPTIONS_EDIT,     // start the editor on the file names
    OPTIONS_HELP,     // --help
    OPTIONS_VERSION,  // --version
    OPTIONS_REFUSED,  // a word that looks like an option but is none
};

struct ParsedOptions {
    OptionsAction action;
    int argc;             // argv[0] and the file names, when editing
    const char* refused;  // the unknown option, when refused
};

// Reads argv[1..argc-1] in order; the first --help, --version or unknown
// option decides at once. When editing, the file names are moved down to
// argv[1..] in their order and argv[argc] becomes null.
ParsedOptions parse_options(int argc, char** argv);
