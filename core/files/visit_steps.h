// Steps shared by the commands that visit files (find-file, the other-window
// visits, dired).
#pragma once

#include "core/base/command.h"
#include "core/text/records.h"

// Loads path into b, which is current_buffer, as a visit does: the text, the
// read-only attribute, C mode by name and the file's time.
CommandStatus load_visited_file(Buffer* b, const char* path);
