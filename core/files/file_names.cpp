// File names in the one form buffers are matched by: drive letter,
// backslashes, no "." or ".." components, lower case.
#include "core/files/file_names.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/command/echo.h"
#include "core/command/keymap.h"
#include "core/display/terminal.h"
#include "core/files/dos_names.h"
#include "core/files/file_io.h"
#include "core/files/host.h"

char cwd_text[PATH_SIZE] = "";
char* cwd = nullptr;
char* program_dir = nullptr;
const char* home_dir = nullptr;
const char CWD_TOO_LONG_TEXT[] = "Current directory too long for the editor: give full names";

namespace {

char full_name[PATH_SIZE];

bool is_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The name being built, larger than any result so that ".." can still bring
// a long intermediate name back within bounds.
struct Work {
    char text[PATH_SIZE * 4];
    size_t length;
    bool overflow;
};

void append(Work& w, const char* s, size_t n) {
    if (w.length + n >= sizeof w.text) {
        w.overflow = true;
        return;
    }
    std::memcpy(w.text + w.length, s, n);
    w.length += n;
    w.text[w.length] = '\0';
}

void append(Work& w, const char* s) {
    append(w, s, std::strlen(s));
}

void cut(Work& w, size_t length) {
    w.length = length;
    w.text[length] = '\0';
}

bool ends_in_separator(const Work& w) {
    return w.length > 0 && is_separator(w.text[w.length - 1]);
}

// The result never goes above the root of its drive (letter, ':', separator).
void remove_last_component(Work& w) {
    size_t root = 0;
    if (w.length >= 2 && w.text[1] == ':')
        root = (w.length >= 3 && is_separator(w.text[2])) ? 3 : 2;
    if (w.length <= root) return;
    size_t end = w.length;
    if (is_separator(w.text[end - 1])) --end;
    while (end > root && !is_separator(w.text[end - 1])) --end;
    cut(w, end);
}

// No current directory the editor can name (it is too long): a name relative
// to it is refused, never taken relative to some other directory.
const char* refuse_relative() {
    echo_message("%s", CWD_TOO_LONG_TEXT);
    return nullptr;
}

// The start of the name: a drive and a directory, ending in a separator.
// Null when the name is relative and there is no current directory.
const char* start_of_name(Work& w, const char* p) {
    if (is_letter(p[0]) && p[1] == ':' && is_separator(p[2])) {
        append(w, p, 3);
        return p + 3;
    }
    if (is_letter(p[0]) && p[1] == ':') {
        const char letter = char(p[0] | 0x20);
        if (!cwd && letter - 'a' == host_current_drive()) return refuse_relative();
        append(w, &letter, 1);
        append(w, ":\\");
        char dir[PATH_SIZE] = "";
        // An unreadable drive directory leaves the root of that drive.
        if (host_drive_directory(letter - 'a', dir, sizeof dir) && std::strlen(dir) >= 3)
            append(w, dir + 3);
        p += 2;
    } else if (is_separator(p[0])) {
        const char letter = char('a' + host_current_drive());
        append(w, &letter, 1);
        append(w, ":\\");
        p += 1;
    } else if (cwd) {
        append(w, cwd);
    } else {
        return refuse_relative();
    }
    if (w.length > 2 && !ends_in_separator(w)) append(w, "\\");
    return p;
}

bool has_capital(const char* text) {
    for (; *text; ++text)
        if (*text >= 'A' && *text <= 'Z') return true;
    return false;
}

char folded(char c) {
    return c == '/' ? '\\' : fold_char(c);
}

// Whether two names are the same once folded; as in a name buffer, only
// their first PATH_SIZE - 1 characters count. Compared in place: this runs
// after every command.
bool same_folded(const char* a, const char* b) {
    for (size_t i = 0; i + 1 < size_t(PATH_SIZE); ++i) {
        if (folded(a[i]) != folded(b[i])) return false;
        if (a[i] == '\0') return true;
    }
    return true;
}

// Copies text into out (size > 0), cut to fit and always ended.
void copy_name(char* out, size_t size, const char* text) {
    const size_t n = std::min(std::strlen(text), size - 1);
    std::memcpy(out, text, n);
    out[n] = '\0';
}

}  // namespace

bool fold_name(char* text) {
    for (char* p = text; *p; ++p) *p = folded(*p);
    return true;
}

const char* expand_file_name(const char* text) {
    Work w{};
    const char* p = start_of_name(w, text);
    if (!p) return nullptr;
    bool trailing_cut = false;
    while (*p && !w.overflow) {
        if (is_separator(*p)) {
            ++p;
        } else if (p[0] == '.' && p[1] == '\0') {
            trailing_cut = true;
            break;
        } else if (p[0] == '.' && is_separator(p[1])) {
            p += 2;
        } else if (p[0] == '.' && p[1] == '.' && (p[2] == '\0' || is_separator(p[2]))) {
            remove_last_component(w);
            p += 2;
            if (!*p) {
                trailing_cut = true;
                break;
            }
        } else {
            const char* end = p;
            while (*end && !is_separator(*end)) ++end;
            if (*end) ++end;
            append(w, p, size_t(end - p));
            p = end;
        }
    }
    // A trailing "." or ".." also drops the separator before it: c:\work\..
    // is c: alone.
    if (trailing_cut) {
        if (ends_in_separator(w)) cut(w, w.length - 1);
    } else if (ends_in_separator(w) && !(w.length == 3 && w.text[1] == ':')) {
        cut(w, w.length - 1);
    }
    if (w.overflow || w.length >= sizeof full_name) {
        echo_message("File name too long");
        return nullptr;
    }
    std::memcpy(full_name, w.text, w.length + 1);
    // Typed capitals may tell apart two host files that differ only in case:
    // the host says which file they reach, and how to name it.
    char spelled[PATH_SIZE];
    if (w.length > 3 && has_capital(full_name) &&
        host_spelled_name(full_name, spelled, sizeof spelled))
        std::memcpy(full_name, spelled, std::strlen(spelled) + 1);
    fold_name(full_name);
    return full_name;
}

size_t listing_directory_length(const char* name) {
    const char* wildcard = std::strchr(name, '*');
    if (!wildcard) return std::strlen(name);
    size_t length = size_t(wildcard - name);
    while (length > 0 && name[length - 1] != '\\') --length;
    return length;
}

void buffer_dir(char* out, size_t size, const Buffer* bp) {
    if (size == 0) return;
    copy_name(out, size, bp->file_name);
    // A directory buffer's file name is already its directory (or a pattern
    // in it); a file name without one means the current directory.
    if (bp->modes[0] == &map_names[MAP_DIRED]) {
        const size_t length = listing_directory_length(out);
        if (length < size) out[length] = '\0';
    } else {
        char* slash = std::strrchr(out, '\\');
        if (!slash) {
            copy_name(out, size, cwd_text);
            return;
        }
        *slash = '\0';
    }
    size_t n = std::strlen(out);
    if (n > 0 && out[n - 1] == '\\') out[--n] = '\0';
    if (n > 0 && out[n - 1] == ':' && n + 1 < size) {
        out[n] = '\\';
        out[n + 1] = '\0';
    }
}

const char* cwd_with_slash() {
    static char text[PATH_SIZE + 1];
    // No directory to offer: a name typed after a lone backslash would be
    // taken from the root.
    if (!cwd) return "";
    const char* dir = cwd;
    const size_t n = std::strlen(dir);
    std::snprintf(text, sizeof text, "%s%s", dir, (n > 0 && dir[n - 1] == '\\') ? "" : "\\");
    fold_name(text);
    return text;
}

bool change_dir(const char* path) {
    if (cwd && same_folded(path, cwd)) return true;
    if (is_letter(path[0]) && path[1] == ':') host_select_drive((path[0] | 0x20) - 'a');
    if (!host_change_directory(path)) {
        echo_message("Can't change dir to %s", path);
        return false;
    }
    char dir[PATH_SIZE];
    if (!host_drive_directory(host_current_drive(), dir, sizeof dir)) {
        echo_message("Can't get current directory, trying HOME!");
        return false;
    }
    std::memcpy(cwd_text, dir, sizeof dir);
    cwd = cwd_text;
    return true;
}

void follow_buffer_dir(Buffer* bp) {
    if (!bp || !bp->file_name[0] || (bp->flags & BUF_CHDIR_FAILED)) return;
    char dir[PATH_SIZE];
    buffer_dir(dir, sizeof dir, bp);
    if (!change_dir(dir)) bp->flags |= BUF_CHDIR_FAILED;
}

void cwd_init() {
    char kept[PATH_SIZE];
    std::snprintf(kept, sizeof kept, "%s", cwd_text[0] ? cwd_text : (home_dir ? home_dir : ""));
    // Room for a directory longer than the editor's names, to tell that case
    // from one that cannot be read at all.
    char dir[PATH_SIZE * 16];
    if (host_drive_directory(host_current_drive(), dir, sizeof dir)) {
        if (std::strlen(dir) < sizeof cwd_text) {
            std::memcpy(cwd_text, dir, std::strlen(dir) + 1);
            cwd = cwd_text;
            return;
        }
        // Another directory in its place would take every relative name
        // (and every save) somewhere the user never went.
        cwd_text[0] = '\0';
        cwd = nullptr;
        echo_message("%s", CWD_TOO_LONG_TEXT);
        return;
    }
    echo_message("Can't get current directory, trying HOME!");
    if (!kept[0]) fatal_error("Can't resolve HOME!");
    std::memcpy(cwd_text, kept, sizeof kept);
    cwd = cwd_text;
}

// The home directory's startup file wins over the program directory's; the
// last try is the current directory.
const char* find_startup_file(const char* program_dir) {
    static char startup_path[PATH_SIZE];
    const char* const name = "morvax.st";
    auto try_in = [&](const char* dir) {
        const size_t n = std::strlen(dir);
        const char* slash = (n > 0 && dir[n - 1] == '\\') ? "" : "\\";
        const int written =
            std::snprintf(startup_path, sizeof startup_path, "%s%s%s", dir, slash, name);
        return written > 0 && size_t(written) < sizeof startup_path && fio_exists(startup_path);
    };
    if (home_dir && home_dir[0] && try_in(home_dir)) return startup_path;
    if (program_dir && program_dir[0] && try_in(program_dir)) return startup_path;
    const char* here = cwd ? expand_file_name(name) : nullptr;
    if (here && fio_exists(here)) {
        std::snprintf(startup_path, sizeof startup_path, "%s", here);
        return startup_path;
    }
    return nullptr;
}
