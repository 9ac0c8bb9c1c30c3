// Text records: lines, buffers, windows and the region between dot and mark.
//
// A buffer's text is a doubly linked ring of Line records closed by a header
// line that never holds text and stands for the position after the last line.
// No line-end characters are stored: one is implied after every text line.
// Positions are (line, byte offset) pairs and are stored, never recomputed:
// whatever frees or replaces a Line moves every window's and every undisplayed
// buffer's references to it (see line_edit.h).
//
// Ownership: a Buffer owns its name, every line of its ring (header included)
// and its undo record. A Window owns nothing; it refers to a buffer and to
// lines of that buffer.
#pragma once

#include <cstdint>

#include "core/text/file_stamp.h"
#include "core/text/line_record.h"

struct MapName;
struct UndoRecord;

// The ring helpers: every place that links lines uses these.
// Makes lp a ring of its own (a header with no lines).
inline void ring_init(Line* lp) {
    lp->next = lp->prev = lp;
}
// Links lp into a ring just before at (before the header: at the end).
inline void link_before(Line* at, Line* lp) {
    lp->next = at;
    lp->prev = at->prev;
    at->prev->next = lp;
    at->prev = lp;
}
// Puts new_lp in old_lp's place in its ring; old_lp's links are left as
// they were.
inline void ring_replace(Line* old_lp, Line* new_lp) {
    new_lp->next = old_lp->next;
    new_lp->prev = old_lp->prev;
    old_lp->prev->next = new_lp;
    old_lp->next->prev = new_lp;
}

// Buffer flags.
constexpr uint16_t BUF_CHANGED = 0x0001;        // text differs from the file
constexpr uint16_t BUF_BACKUP_DUE = 0x0002;     // back the file up before the next save
constexpr uint16_t BUF_OVERWRITE = 0x0008;      // typed characters replace
constexpr uint16_t BUF_LOG_PENDING = 0x0010;    // changed since the log was written
constexpr uint16_t BUF_READONLY = 0x0020;       // every text primitive refuses
constexpr uint16_t BUF_AUTO_CMODE = 0x0040;     // C mode already switched on by name
constexpr uint16_t BUF_CHDIR_FAILED = 0x0100;   // following its directory failed once
constexpr uint16_t BUF_LOGGED = 0x0200;         // the log holds unsaved changes
constexpr uint16_t BUF_RECOVERY_LIST = 0x0400;  // lists files with recovery logs
constexpr uint16_t BUF_NEW_FILE = 0x0800;       // nothing stood at its file's name when read

constexpr int FILE_NAME_SIZE = 256;
constexpr int MAX_MODES = 4;  // entry 0 plus up to three modes

struct Buffer {
    Buffer* next;                     // next in buffer_list, null at the end
    char* name;                       // owned, unique, case-sensitive
    Buffer* alt_buffer;               // shown in the window before this one
    Line* dot_line;                   // saved dot while in no window
    Line* mark_line;                  // saved mark; null: no mark
    Line* header;                     // owned header line of the ring
    const MapName* modes[MAX_MODES];  // [0] base map, then modes in switch-on order
    int32_t dot_offset;               // saved dot offset
    int32_t mark_offset;              // saved mark offset
    int16_t mode_count;               // modes beyond entry 0, 0..3
    int16_t window_count;             // windows showing the buffer
    uint16_t flags;                   // BUF_*
    char file_name[FILE_NAME_SIZE];   // visited file; empty when none
    FileStamp file_time;              // the file as last read, written or synced; zeros: none
    char log_name[FILE_NAME_SIZE];    // incremental log file; empty when none
    UndoRecord* undo_record;          // owned, may be null
};

// Window redisplay requests.
constexpr uint16_t WIN_FORCE = 0x01;  // reframe so that dot lands on force_row
constexpr uint16_t WIN_MOVE = 0x02;   // dot moved
constexpr uint16_t WIN_EDIT = 0x04;   // the dot line's text changed
constexpr uint16_t WIN_HARD = 0x08;   // redraw every row
constexpr uint16_t WIN_MODE = 0x10;   // redraw the mode line

struct Window {
    Window* next;        // window below, null for the bottom one
    Buffer* buffer;      // buffer shown
    Line* top_line;      // line on the first row
    Line* dot_line;      // line holding dot
    Line* mark_line;     // line holding the mark; null: no mark
    int32_t dot_offset;  // 0..used; 0 on the header
    int32_t mark_offset;
    int16_t top_row;    // screen row of the first text row
    int16_t rows;       // text rows; the mode line is the row after them
    int16_t force_row;  // 0 middle, n > 0 row n-1, n < 0 n-th from the bottom
    uint16_t flags;     // WIN_*
};

struct Region {
    Line* line;      // where the region starts
    int32_t offset;  // offset in line where it starts
    int32_t size;    // characters, each line end counting one
};

extern Buffer* buffer_list;     // newest first
extern Buffer* current_buffer;  // always current_window's buffer
extern Window* window_list;     // top to bottom
extern Window* current_window;

extern int16_t default_mode_count;
extern const MapName* default_modes[MAX_MODES];
extern uint8_t default_flags;

inline Line* first_line(const Buffer* bp) {
    return bp->header->next;
}
inline Line* last_line(const Buffer* bp) {
    return bp->header->prev;
}
inline bool buffer_is_empty(const Buffer* bp) {
    return bp->header->next == bp->header;
}

// Marks current_buffer changed and its windows stale; called by every text
// primitive before it changes text.
void note_change(uint16_t window_flags);

// Fills r with the region of current_window; false after a message.
bool compute_region(Region* r);

// Builds "*scratch*" and the first window; fatal on failure.
void edinit();

// Makes wp the current window and its buffer the current buffer: the one
// place that changes them (text_reset clears them).
void select_window(Window* wp);

// Returns the text store to its start state (no buffers, no windows); tests
// use it to start clean.
void text_reset();
