// The files the host layer has open, reading or writing, by handle number.
#pragma once

#include <sys/types.h>

#include <climits>

struct HostHandle {
    bool used;
    bool writing;
    bool failed;         // a write failed: this file must never be put in place
    bool target_exists;  // writing over a file: give the new one its mode and owner
    int fd;
    mode_t mode;  // permission bits the finished file gets
    uid_t owner;
    gid_t group;
    char temp_path[PATH_MAX];   // where the text is written
    char final_path[PATH_MAX];  // the file it replaces (symbolic links followed)
};

// A free slot marked used, with its handle number; null when all are taken.
HostHandle* host_new_handle(int* handle);
// The slot of an open handle (of the kind asked for), or null.
HostHandle* host_handle(int handle, bool writing);
void host_free_handle(HostHandle* slot);
