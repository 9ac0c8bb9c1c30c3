// What the terminal build and the window build of the command layer differ
// in, as data. A program links exactly one definition: command_build_dos.cpp
// here for morvax-dos, win/core/command_build.cpp for morvax.
#pragma once

#include "core/base/command.h"

struct CommandBuild {
    KeyCode last_function_key;  // end of the function-key element of the default maps
    bool menu_key_in_maps;      // KEY_MENU_COMMAND is bound in the maps, not fixed in lookup_key
    bool startup_messages;  // start-up shows the home and startup-file names, pausing after each
    CommandFn cz_command;   // C-z in "main", "dired" and "blist"
    // Run at the end of the start-up messages with the home directory, then a
    // pause (the window build's alarm file); null: nothing.
    void (*start_up_load)(const char* home);
};

extern const CommandBuild command_build;

// The version shown by tedrix-version, defined beside the build's data.
extern const char* const version_text;
