// Listing the files that match a wildcard pattern, the same on every host.
#pragma once

using FileVisitor = void (*)(const char* name, void* context);

// Calls visit for every ordinary, non-hidden file whose name matches the
// pattern's last component (DOS wildcards, case-insensitive), in name order;
// returns how many were found. The pattern is a name in the editor's form
// ("c:\dir\*.c", "c:*.c", "*.c"); a listing cut short by lack of memory
// still shows what was found.
int list_files(const char* pattern, FileVisitor visit, void* context);
