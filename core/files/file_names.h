// File names in one canonical form (full path, drive letter, backslashes,
// lower case), the editor's record of the current directory, and the search
// for the startup file.
#pragma once

#include <cstddef>

#include "core/text/records.h"

constexpr int PATH_SIZE = 256;

extern char cwd_text[PATH_SIZE];
// Null while the current directory is unknown to the editor (too long for
// its names): relative names are then refused, never taken from elsewhere.
extern char* cwd;
extern const char CWD_TOO_LONG_TEXT[];

bool fold_name(char* text);
// The full name of text in a static area overwritten by each call; null
// (after "File name too long") when the result would not fit.
const char* expand_file_name(const char* text);
void cwd_init();
bool change_dir(const char* path);
void buffer_dir(char* out, size_t size, const Buffer* bp);
// How much of a listing's name (a directory, or a pattern such as
// c:\src\*.c) is its directory: up to the last backslash before its first
// "*", else all of it.
size_t listing_directory_length(const char* name);
void follow_buffer_dir(Buffer* bp);
const char* cwd_with_slash();
// The program's directory (from argv[0]; may be null) and the home
// directory, set at start-up.
extern char* program_dir;
extern const char* home_dir;

const char* find_startup_file(const char* program_dir);
