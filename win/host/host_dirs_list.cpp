// Directory enumeration through FindFirstFile and FindNextFile. Every entry
// is handed over as the file system spells it; the editor matches, hides
// and orders the names by its own rules (core/files/file_list.h) rather than
// the file system's, which would also match the short 8.3 names.
#include <windows.h>

#include <cstring>

#include "core/files/host.h"
#include "win/host/host_paths.h"

namespace {

// Directories, devices, and the files Windows hides from listings.
constexpr DWORD not_listed = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN |
                             FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DEVICE;

}  // namespace

bool host_list_directory(const char* directory, HostFileVisitor visit, void* context) {
    if (directory == nullptr || visit == nullptr) return false;
    // "" is the current directory, "c:" the drive's current directory: both
    // are what Windows makes of a search for "*" or "c:*".
    char search[MAX_PATH];
    const size_t length = std::strlen(directory);
    if (length + 2 > sizeof search) return false;
    if (length > 0 && !windows_path(directory, search, sizeof search - 2)) return false;
    // windows_path makes "c:" the root; a bare drive here means its current
    // directory.
    if (length == 2 && directory[1] == ':') search[2] = '\0';
    if (length == 0) search[0] = '\0';
    std::strcat(search, "*");
    WIN32_FIND_DATAA found;
    const HANDLE find = FindFirstFileA(search, &found);
    if (find == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
    do {
        if ((found.dwFileAttributes & not_listed) == 0) visit(found.cFileName, context);
    } while (FindNextFileA(find, &found));
    const bool complete = GetLastError() == ERROR_NO_MORE_FILES;
    FindClose(find);
    return complete;
}
