// Files dropped on the window from a file manager. The window build's front
// end reads the names and the drop point; this decides what they do: on a
// mode line each file is visited in another window, anywhere else dot moves
// to the cell under the drop (as a click would) and each file is inserted
// there, so several end up in the reverse of the drop order.
#pragma once

// True while a drop must be refused: a prompt, a question or an incremental
// search waits, or a command is in progress (a drop only ever lands between
// commands).
bool drop_refused();

// Names longer than this do not fit the records; a drop skips them.
int drop_name_limit();

// Handles the names dropped on the cell (row, col) of the screen.
void drop_files(int row, int col, const char* const* names, int count);
