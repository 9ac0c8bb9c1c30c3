// Line editing primitives: every change to a buffer's text goes through these.
// Each keeps every window's top line, dot and mark valid across the change,
// marks the lines it changes LINE_TOUCHED and calls note_change. All but the
// allocators work on current_buffer at the dot of current_window, and all
// text-changing ones refuse a read-only buffer with a beep and false.
#pragma once

#include <cstdint>

#include "core/text/kill_buffer.h"
#include "core/text/records.h"

// A line of n characters with capacity n rounded up to a multiple of 8.
Line* line_alloc(int32_t n);
// A line of n characters with room to grow: (n + 16) & ~15.
Line* line_alloc_spare(int32_t n);
// A packed line of exactly n characters and no room (lines read from a
// file): records taken one after another lie side by side, with 8 bytes of
// head each. Edits that lengthen it move it to a new record.
Line* line_alloc_packed(int32_t n);
// Frees a record from any of the allocators above; it must be unlinked
// from any ring (or its ring must be going away with it).
void line_dispose(Line* lp);
// Moves every reference to lp onto its next line, unlinks and frees it.
void line_free(Line* lp);
// Unlinks and frees a line that nothing can refer to.
void line_release(Line* lp);

bool linsert(int32_t n, int c);
bool split_line();
// Deletes n characters forward from dot, line ends counting one, putting
// them into the kill buffer as kill_mode says (always, while it is empty).
bool ldelete(int32_t n, KillMode kill_mode);
bool join_line();
// Overwrites the character at offset (inside the line) in place and marks
// the line touched; nothing moves, so no window needs fixing. The caller
// checks read-only and calls note_change.
void line_put_char(Line* lp, int32_t offset, int c);

// Walks every window's and every undisplayed buffer's references from old_lp
// to new_lp; used when a line record is replaced by a larger copy.
void relink_references(Line* old_lp, Line* new_lp);
