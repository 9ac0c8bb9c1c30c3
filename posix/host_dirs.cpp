// Drives, the current directory and directory listings. Only drive C: (the
// host's root) holds anything; the other letters are names without files.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/files/dos_names.h"
#include "core/files/host.h"
#include "posix/host_names.h"
#include "posix/host_paths.h"

namespace {

constexpr int drive_c = 2;

constexpr int drive_count = 26;

std::string folded(const std::string& name) {
    std::string lower = name;
    for (char& c : lower) c = fold_char(c);
    return lower;
}

// The host directory that `directory` names.
bool host_directory_of(const char* directory, char* out, size_t size) {
    if (directory[0] == '\0' || (directory[1] == ':' && directory[2] == '\0')) {
        // The current directory of the (only) drive.
        if (directory[0] != '\0' && fold_char(directory[0]) != 'c') return false;
        std::snprintf(out, size, ".");
        return true;
    }
    return editor_to_host_path(directory, out, size);
}

}  // namespace

int host_current_drive() {
    return drive_c;
}

// Selecting another drive changes nothing: it has no directories to be in.
bool host_select_drive(int drive) {
    return drive == drive_c;
}

bool host_drive_directory(int drive, char* out, size_t size) {
    if (out == nullptr || drive < 0 || drive >= drive_count) return false;
    if (drive != drive_c) {
        // Its root, so that names on it can still be expanded.
        if (size < 4) return false;
        std::snprintf(out, size, "%c:\\", 'a' + drive);
        return true;
    }
    char path[PATH_MAX];
    return getcwd(path, sizeof path) != nullptr && host_to_editor_path(path, out, size);
}

bool host_change_directory(const char* path) {
    char host_path[PATH_MAX];
    return editor_to_host_path(path, host_path, sizeof host_path) && chdir(host_path) == 0;
}

bool host_list_directory(const char* directory, HostFileVisitor visit, void* context) {
    if (directory == nullptr || visit == nullptr) return false;
    char path[PATH_MAX];
    if (!host_directory_of(directory, path, sizeof path)) return false;
    DIR* dir = opendir(path);
    if (dir == nullptr) return false;
    // Every entry first: which of several names differing only in case a
    // name in lower case reaches decides how the others are shown.
    std::vector<std::string> names;
    std::vector<bool> regular;
    while (const dirent* entry = readdir(dir)) {
        struct stat info;
        const bool file =
            fstatat(dirfd(dir), entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
        names.emplace_back(entry->d_name);
        regular.push_back(file);
    }
    closedir(dir);
    std::unordered_map<std::string, std::string> reached;  // lower-case name -> entry
    for (const std::string& name : names) {
        const std::string lower = folded(name);
        auto [at, added] = reached.emplace(lower, name);
        if (!added && at->second != lower && (name == lower || name < at->second))
            at->second = name;
    }
    for (size_t i = 0; i < names.size(); ++i) {
        if (!regular[i]) continue;
        const std::string& name = names[i];
        const HostCase letters = reached[folded(name)] != name ? HOST_CASE_ESCAPE : HOST_CASE_KEEP;
        char shown[NAME_MAX * 3 + 1];
        size_t used = 0;
        shown[0] = '\0';
        if (host_component_to_editor(name.data(), name.size(), letters, shown, sizeof shown, &used))
            visit(shown, context);
    }
    return true;
}
