// Incremental search: the pattern grows key by key and dot follows its
// match; C-s and C-r look for the next match either way, C-h undoes the
// last step, C-g goes back, ESC or a control key ends the search.
#pragma once

#include "core/base/command.h"

// Set while incremental search waits for a key, so that a front end
// redrawing the screen knows the echo line holds its prompt.
extern bool in_isearch;

// dir: SEARCH_DIR_FORWARD or SEARCH_DIR_BACKWARD (search.h).
CommandStatus incremental_search(int dir);

CommandStatus isearch_forward(int flags, int16_t n);
CommandStatus isearch_backward(int flags, int16_t n);
