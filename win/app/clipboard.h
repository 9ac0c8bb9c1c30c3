// Cut Region, Copy Region and Paste through the clipboard's Unicode text
// (CF_UNICODETEXT; a paste takes CF_TEXT when that is all there is). Each opens and closes the clipboard within the call, reports a
// failure in a message box, and queues an empty named command so that the
// main loop redisplays.
#pragma once

#include <windows.h>

// Cut (true) or copy (false) the region into an emptied kill buffer and put
// the kill buffer's text on the clipboard with CR LF line ends.
void clipboard_copy(bool cut);
// Inserts the clipboard's text at dot.
void clipboard_paste();

// How the copy hands its block to the clipboard; tests replace it to see
// the block freed when the clipboard refuses it.
extern HANDLE (*clipboard_set_data)(UINT format, HANDLE block);
