// The side table of line links out of a packed head's reach (line_record.h).
#pragma once

#include <cstdint>

struct Line;

// Drops what the table holds for lp; the line is being freed.
void line_links_forget(Line* lp);
// Links held in the table (each line counts once).
int64_t line_far_links();
// Frees the table when it holds nothing; tests use it to start from nothing.
void line_links_release();
