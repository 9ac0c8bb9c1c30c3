// Editor names to Windows paths, and what a name says about itself.
#include "win/host/host_paths.h"

#include <cstring>
#include <initializer_list>

#include "core/files/dos_names.h"

namespace {

bool same_folded(const char* a, const char* b, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        if (fold_char(a[i]) != fold_char(b[i])) return false;
    }
    return true;
}

}  // namespace

bool windows_path(const char* name, char* out, size_t size) {
    if (name == nullptr || out == nullptr || size == 0 || name[0] == '\0') {
        SetLastError(ERROR_INVALID_NAME);
        return false;
    }
    size_t used = 0;
    for (const char* p = name; *p != '\0'; ++p) {
        const char c = is_separator(*p) ? '\\' : *p;
        // Two separators at the very start are a network name; elsewhere
        // the second of a pair adds nothing.
        if (c == '\\' && used > 1 && out[used - 1] == '\\') continue;
        if (used + 1 >= size) {
            out[0] = '\0';
            SetLastError(ERROR_FILENAME_EXCED_RANGE);
            return false;
        }
        out[used++] = c;
    }
    // "c:" alone is what the editor makes of c:\dir\.. : the root, not the
    // drive's current directory.
    if (used == 2 && out[1] == ':') {
        if (size < 4) {
            out[0] = '\0';
            SetLastError(ERROR_FILENAME_EXCED_RANGE);
            return false;
        }
        out[used++] = '\\';
    }
    out[used] = '\0';
    return true;
}

bool is_device_name(const char* path) {
    const char* base = last_component(path);
    size_t stem = std::strcspn(base, ".");
    // Trailing blanks before the extension are ignored as well ("nul .txt").
    while (stem > 0 && base[stem - 1] == ' ') --stem;
    for (const char* device : {"con", "nul", "aux", "prn", "conin$", "conout$"}) {
        if (stem == std::strlen(device) && same_folded(base, device, stem)) return true;
    }
    if (stem == 4 && (same_folded(base, "com", 3) || same_folded(base, "lpt", 3))) {
        return base[3] >= '1' && base[3] <= '9';
    }
    return false;
}

bool error_is_missing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
           error == ERROR_INVALID_DRIVE || error == ERROR_BAD_NETPATH ||
           error == ERROR_BAD_PATHNAME || error == ERROR_INVALID_NAME || error == ERROR_NOT_READY ||
           error == ERROR_DIRECTORY;
}

void fold_path(char* path) {
    for (char* p = path; *p != '\0'; ++p) *p = *p == '/' ? '\\' : fold_char(*p);
}
