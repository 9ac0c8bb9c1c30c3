// Running a command by its name (M-x and the named-command key).
#include "core/command/extended.h"

#include "core/command/echo.h"
#include "core/command/keymap.h"
#include "core/command/macro.h"

CommandStatus named_command(const char* name, int flags, int16_t n) {
    CommandFn fn = command_by_name(name);
    if (!fn) {
        echo_message("[No Match!]");
        return STATUS_FALSE;
    }
    if (macro_defining) {
        // The macro replays the command itself, not the prompt for its name.
        macro_replace_last(fn);
        macro_remove_last_text();
    }
    return fn(flags, n);
}

CommandStatus execute_extended_command(int flags, int16_t n) {
    char name[128];
    CommandStatus s =
        (flags & ARG_ANY)
            ? prompt_read("%d M-x ", name, sizeof name, PROMPT_FRESH | PROMPT_COMMAND, int(n))
            : prompt_read("M-x ", name, sizeof name, PROMPT_FRESH | PROMPT_COMMAND);
    if (s != STATUS_TRUE) return s;
    return named_command(name, flags, n);
}
