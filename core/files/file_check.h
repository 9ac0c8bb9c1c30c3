// The changed-on-disk check made before the first edit of a buffer.
#pragma once

#include "core/text/records.h"

// True when bp may be edited.
bool file_edit_check(Buffer* bp);
