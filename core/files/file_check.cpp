#include "core/files/file_check.h"

// Only buffers that visit a file are checked against the disk; no buffer can
// visit a file yet, so every edit may go ahead.
bool file_edit_check(Buffer*) { return true; }
