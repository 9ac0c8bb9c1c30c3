// Queues text as if the user typed it, quoted so that it is taken as it is:
// C-q before every byte below 32, every SPC and every DEL. Nothing is queued
// (a beep instead) unless all of it fits in kbdinput.
#pragma once

// Keys the quoted text takes in kbdinput.
int quoted_size(const char* text);
// The text alone (a pre-typed default of a prompt).
bool queue_quoted_text(const char* text);
// The text and LFD: a whole reply to the next prompt.
bool queue_reply(const char* text);
