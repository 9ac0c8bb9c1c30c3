// The editor names files the DOS way (c:\dir\file, lower case), which is
// already the Windows form: the Win32 layer takes the names as they are,
// with "/" read as "\", and lets the file system ignore the case.
#pragma once

#include <windows.h>

#include <cstddef>

// The Windows path of an editor name, in out (at most size - 1 characters):
// "/" becomes "\", repeated separators after the start collapse, and "c:"
// alone is the drive's root. False for
// an empty name or one that does not fit (then the last error is
// ERROR_FILENAME_EXCED_RANGE or ERROR_INVALID_NAME).
bool windows_path(const char* name, char* out, size_t size);

// True when the last component is one of the names Windows keeps for
// devices in every directory (con, nul, aux, prn, com1-9, lpt1-9, with any
// extension): such a name is no file to read or replace.
bool is_device_name(const char* path);

// True for the error codes that mean "there is no such file".
bool error_is_missing(DWORD error);

// Lower case A-Z in place, and "/" to "\".
void fold_path(char* path);
