// Line numbers of a buffer, counted from 1 at the first text line; the header
// counts as one past the last text line. A one-entry memo of the last answer
// keeps repeated queries near one place (typing, undo records) from walking
// the whole buffer; the line primitives keep the memo right or drop it.
#pragma once

#include <cstdint>

#include "core/text/records.h"

int32_t line_number_of(Buffer* bp, Line* lp);

// Called by the primitives when the ring changes.
void line_number_replaced(Buffer* bp, Line* old_lp, Line* new_lp);  // same position
void line_number_inserted(Buffer* bp, Line* added);  // after linking it into the ring
void line_number_removed(Buffer* bp, Line* gone);    // before unlinking it
void line_number_forget();                           // anything else
