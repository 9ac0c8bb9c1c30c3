// What the echo-line files share: the copy of the prompt line kept for
// redraws, the formatter behind echo_message and prompt_read, and the
// column arithmetic of the line reader.
#pragma once

#include <cstdarg>

constexpr int PROMPT_COPY_SIZE = 512;
extern char prompt_copy[PROMPT_COPY_SIZE];
extern int prompt_copy_length;
// While set, echo_putc also appends each character it writes to prompt_copy.
extern bool prompt_recording;

// Writes the formatted text through echo_putc at the cursor.
void echo_format(const char* format, va_list args);
// Columns that echo_putc would fill writing `length` characters of text from
// column `col`, counting the characters it drops at the right edge as nothing.
int echo_width(const char* text, int length, int col);
// Puts the cursor back to column `col` of the echo line, blanking what lies
// after it.
void echo_cut_back(int col);

// Redraws the echo line from prompt_copy's prompt and the reply so far.
void prompt_redraw(const char* reply, int length);
void prompt_state_reset();

// Timer context (echo_timer.cpp): echo_putc's characters go to the side
// message, which echo_message then draws without moving the cursor.
void side_message_putc(int c);
void side_message_show();
const char* side_message_text();
