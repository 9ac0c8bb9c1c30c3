// The editor names files the DOS way (c:\dir\file, lower case); on this host
// drive C: is the root "/" and the only drive with files on it. These
// functions cross between the forms; every host_* operation goes through
// editor_to_host_path, and main turns the program's path with
// host_to_editor_path.
#pragma once

#include <cstddef>

// "/home/Ann/x.txt" -> "c:\home\ann\x.txt": folded to lower case (but for a
// component whose lower-case name would reach another entry: its capitals
// are escaped), UTF-8 to code page 437, "/" -> "\", repeated and trailing
// slashes dropped. False (errno set) for a relative
// path or when the result needs more than size - 1 characters.
bool host_to_editor_path(const char* host_path, char* out, size_t size);

// "c:\home\ann\x.txt" -> "/home/Ann/x.txt". Takes "\" and "/"; a name without
// a drive is on C: ("\x" is absolute, "x" relative to the host's current
// directory); "c:" alone is the root. Code page 437 characters become UTF-8
// and "|xx" escapes their byte (posix/host_names.h). Each existing component
// is found case-insensitively: the exact spelling first, then the name in
// lower case, else the entry equal to it but for the case of A-Z that sorts
// first by bytes. A missing final component is kept (its letters folded) so
// the file can be created; a missing intermediate one, or
// another drive, fails with errno ENOENT. Longer than size - 1 characters:
// false with ENAMETOOLONG.
bool editor_to_host_path(const char* name, char* out, size_t size);

// True for the errno values that mean "there is no such file".
bool host_errno_is_missing(int error);

// Follows symbolic links from a host path to the name at the end of the
// chain, which need not exist yet (a link to a file still to be made).
bool follow_host_links(char* path, size_t size);

// The name of the file a symbolic link points to (name itself when it is
// no link), in the editor's form; false when it cannot be resolved.
bool host_final_name(const char* name, char* out, size_t size);
