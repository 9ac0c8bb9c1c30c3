// The temporary file a safe write puts its text in: ".name.~PID-xxxxxx"
// beside the target, hidden from directory listings, and naming the process
// that made it, so that one left by a process that died can be told from
// one a running editor is still writing.
#pragma once

#include <cstddef>

// The temporary name for the target's base name in directory `dir` (its
// first dir_length characters, last "/" included) with the given suffix;
// false when it does not fit. Base names longer than TEMP_BASE_MAX
// characters are cut there.
bool make_temp_name(char* out, size_t size, const char* dir, size_t dir_length, const char* base,
                    const char* suffix);
constexpr size_t TEMP_BASE_MAX = 200;

// Removes the temporary files of this naming for the target `final_path`
// (a host path) that processes which no longer exist left behind: only
// regular files of this user, never one of a live process, nothing else.
void remove_stale_temps(const char* final_path);
