// The files the host layer has open, reading or writing, by handle number.
#pragma once

#include <windows.h>

struct HostHandle {
    bool used;
    bool writing;
    bool failed;  // a write failed: this file must never be put in place
    HANDLE file;
    DWORD attributes;           // what the finished file gets (the target's, or normal)
    char temp_path[MAX_PATH];   // where the text is written
    char final_path[MAX_PATH];  // the file it replaces
};

// A free slot marked used, with its handle number; null when all are taken.
HostHandle* host_new_handle(int* handle);
// The slot of an open handle (of the kind asked for), or null.
HostHandle* host_handle(int handle, bool writing);
void host_free_handle(HostHandle* slot);
