// The home directory, from HOME, in the editor's form. Under Wine a HOME in
// Unix form (/home/ann) names a directory of the Unix root, drive Z:.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "core/files/host.h"
#include "win/host/host_paths.h"

namespace {

bool is_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

const char* host_home_directory() {
    static char home[MAX_PATH];
    char value[MAX_PATH];
    const DWORD length = GetEnvironmentVariableA("HOME", value, sizeof value);
    if (length == 0 || length >= sizeof value) return nullptr;
    int written = 0;
    if (value[0] == '/') {
        written = std::snprintf(home, sizeof home, "z:%s", value);
    } else if (is_letter(value[0]) && value[1] == ':' && (value[2] == '\\' || value[2] == '/')) {
        written = std::snprintf(home, sizeof home, "%s", value);
    } else {
        // A relative HOME would name another place after every change of
        // directory; a network name has no drive for the editor's names.
        return nullptr;
    }
    if (written < 0 || static_cast<size_t>(written) >= sizeof home) return nullptr;
    fold_path(home);
    // One separator between names, none at the end but the root's.
    char* to = home;
    for (const char* from = home; *from != '\0'; ++from) {
        if (*from == '\\' && to > home && to[-1] == '\\') continue;
        *to++ = *from;
    }
    *to = '\0';
    const size_t used = static_cast<size_t>(to - home);
    if (used > 3 && home[used - 1] == '\\') home[used - 1] = '\0';
    return home;
}
