// The editor's halves of Cut Region, Copy Region and Paste, and the text
// conversion between them and the clipboard. The clipboard's text separates
// lines with CR LF and ends with a NUL; the kill buffer stores a line end as
// LF. The editor's bytes are code page 437 and the clipboard's Unicode text
// is UTF-16, converted through the table the screen draws with, so the
// characters that travel are the ones the user sees. Sizes are size_t: a
// text with its CRs added may well pass 64 KB. The clipboard itself is the
// window's (win/app/clipboard.cpp).
#pragma once

#include <cstddef>

// UTF-16 units the clipboard copy of n bytes of kill-buffer text takes:
// one per byte (every byte's character is in the basic plane), a CR more
// for each LF, and the NUL.
size_t clipboard_text_size(const unsigned char* text, size_t n);
// Writes the clipboard copy into out (clipboard_text_size units) and
// returns its length without the NUL.
size_t clipboard_text_from_kill(const unsigned char* text, size_t n, char16_t* out);

// The bytes of n units of the clipboard's UTF-16 text, into out (n + 1
// bytes, NUL-terminated; a surrogate pair is one character and gives one
// byte). A character with no form in code page 437, a lone surrogate
// included, becomes '?'. Returns the number of bytes; *unformed is how many
// characters became '?'.
size_t clipboard_bytes_from_unicode(const char16_t* text, size_t n, char* out, size_t* unformed);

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
// covers only what went in. True when all of it went in.
bool clipboard_insert_text(const char* text);
// Inserts n units of the clipboard's UTF-16 text (up to a NUL) as
// clipboard_insert_text does, and then says on the echo line how many
// characters had no form here and went in as '?'.
void clipboard_insert_unicode(const char16_t* text, size_t n);
