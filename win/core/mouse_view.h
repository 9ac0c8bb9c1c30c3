// What the mouse command needs from the window: the mouse cursor's shape,
// whether the window has the keyboard focus, and the caret hidden.
#pragma once

enum MouseCursor { MOUSE_CURSOR_HAND, MOUSE_CURSOR_IBEAM, MOUSE_CURSOR_SIZE_NS };

// False when the cursor cannot be loaded.
bool mouse_set_cursor(MouseCursor shape);
bool window_has_focus();
void caret_hide();

// The hourglass around long operations, and back to the arrow (which also
// drops a special mouse cursor).
void busy_cursor_on();
void busy_cursor_off();
