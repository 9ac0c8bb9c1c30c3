// File-system services each front end provides to the core. Every name is
// a full path in the editor's own form (c:\dir\file.txt: drive letter,
// backslashes, lower case); the front end maps it onto its file system.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/text/file_stamp.h"

constexpr int HOST_NOT_FOUND = -1;  // no such file (or drive)
constexpr int HOST_ERROR = -2;      // it exists but the operation failed
constexpr int HOST_BUSY = -3;       // another process holds the lock

// Reading: a handle >= 0, or HOST_NOT_FOUND / HOST_ERROR.
int host_open_read(const char* name);
// Bytes read (> 0), 0 at the end of the file, < 0 on a read error.
long host_read(int handle, void* buffer, long size);
void host_close(int handle);

// Safe writing: the text goes to a new temporary file in the target's
// directory; host_commit_write flushes it to disk, gives it the target's
// permission bits, renames it over the target (over the file a symbolic link
// points to, not the link) and flushes the directory. Until then the target
// is untouched; host_abandon_write removes the temporary file.
int host_begin_write(const char* target);  // a handle >= 0, or HOST_ERROR
// The same for a file of the editor's own (a backup, a log, the list of
// logs): a symbolic link standing at the target's name is never followed,
// the new file replaces the link itself.
int host_begin_write_here(const char* target);
long host_write(int handle, const void* data, long size);  // size, or < 0
bool host_commit_write(int handle);
void host_abandon_write(int handle);

bool host_exists(const char* name);
// True when a symbolic link stands at the name (dangling or not); out gets
// the name of the file at the end of its chain in the editor's form, or
// the link's own text when that cannot be named. A host without links:
// always false.
bool host_link_target(const char* name, char* out, size_t size);
bool host_is_directory(const char* name);
// Exists and has no write-permission bit.
bool host_is_readonly(const char* name);
// What the changed-on-disk check compares (core/text/file_stamp.h): the
// last modification time to the file system's full resolution, the size,
// and the file's identity, here the device and inode number (a Windows host
// gives the last-write time in its 100 ns units, the volume serial number
// and the file index). False, with the stamp untouched, when the file is
// absent or cannot be examined.
bool host_file_stamp(const char* name, FileStamp* stamp);
// The editor's form of the file a full name reaches, the name's letters in
// the case typed: an entry spelled exactly so wins over one differing only
// in case (notes.txt and Notes.txt may be two files). Its letters come back
// in lower case except where that would reach another entry. False when
// the host tells no case apart (the caller folds the name itself).
bool host_spelled_name(const char* name, char* out, size_t size);
// Gives `to` the permission bits of `from`.
bool host_copy_permissions(const char* from, const char* to);
// Renames, replacing `to` when it exists; false when that failed.
bool host_rename(const char* from, const char* to);
bool host_remove(const char* name);

// Locks between editors sharing a home directory: an exclusive lock on the
// file `name`, made (empty) when absent and never through a symbolic link,
// held until host_unlock or the end of the process, however it ends.
// Waits up to wait_ms for another process to let it go. A lock >= 0,
// HOST_BUSY when another process still holds it, or HOST_ERROR.
int host_lock(const char* name, int wait_ms);
// Lets the lock go; with remove, its file is removed first, while held.
void host_unlock(int lock, bool remove);

// The current drive (0 = a:, 2 = c:) and the current directory of a drive
// ("c:\work", at most size - 1 characters); false when it cannot be read.
int host_current_drive();
bool host_select_drive(int drive);
bool host_drive_directory(int drive, char* out, size_t size);
bool host_change_directory(const char* path);

// Calls visit for every ordinary file in `directory`, hidden or not, in any
// order (the editor matches, hides and sorts them: file_list.h). The
// directory is in the editor's form ending in a separator ("c:\dir\"), or a
// bare drive ("c:") or "" for the current directory of that or the current
// drive. False when the directory cannot be read.
using HostFileVisitor = void (*)(const char* name, void* context);
bool host_list_directory(const char* directory, HostFileVisitor visit, void* context);

// The home directory (the HOME variable) in the editor's form, or null.
const char* host_home_directory();
