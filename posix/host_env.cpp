// The home directory, from HOME, in the editor's form.
#include <climits>
#include <cstdlib>

#include "core/files/host.h"
#include "posix/host_paths.h"

const char* host_home_directory() {
    static char home[PATH_MAX + 3];  // "c:" before the longest host path
    const char* value = std::getenv("HOME");
    // A relative HOME would name another place after every change of directory.
    if (value == nullptr || value[0] != '/') return nullptr;
    return host_to_editor_path(value, home, sizeof home) ? home : nullptr;
}
