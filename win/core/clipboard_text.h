// The editor's halves of Cut Region, Copy Region and Paste, and the text
// conversion between them and the clipboard. The clipboard's plain text
// separates lines with CR LF and ends with a NUL; the kill buffer stores a
// line end as LF. Sizes are size_t: a text with its CRs added may well pass
// 64 KB. The clipboard itself is the window's (win/app/clipboard.cpp).
#pragma once

#include <cstddef>

// Bytes the clipboard copy of n bytes of kill-buffer text takes: a CR more
// for each LF, and the NUL.
size_t clipboard_text_size(const unsigned char* text, size_t n);
// Writes the clipboard copy into out (clipboard_text_size bytes) and
// returns its length without the NUL.
size_t clipboard_text_from_kill(const unsigned char* text, size_t n, char* out);

// The kill buffer emptied, the undo record discarded, and the region killed
// (cut) or copied into it by the ordinary command; false after the alert
// that says the clipboard is not updated (a failed cut leaves the buffer as
// it was).
bool clipboard_take_region(bool cut);

// Characters a paste of text inserts, each line end counting one: CR LF is
// one line end, and so is a CR alone; an LF alone is an ordinary character.
size_t paste_length(const char* text);
// Inserts text at dot as one undoable insertion; dot ends after it. Stops
// where a primitive refuses (a read-only buffer), and the undo record then
// covers only what went in.
void clipboard_insert_text(const char* text);
