// Query replace: each occurrence of the search pattern after dot is shown
// and replaced or left as one typed key says.
#pragma once

#include "core/base/command.h"

// Without an argument the replacement takes the case of each match; with
// one it goes in exactly as typed.
CommandStatus query_replace(int flags, int16_t n);
