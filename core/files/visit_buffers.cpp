// Which buffer visits a file, the buffer's name, C mode by file name, and
// the file-name prompt every visiting command shares.
#include <cstdio>
#include <cstring>
#include <string_view>

#include "core/command/echo.h"
#include "core/command/keymap.h"
#include "core/files/file_io.h"
#include "core/files/file_names.h"
#include "core/files/visit.h"
#include "core/files/visit_steps.h"
#include "core/text/buffers.h"

namespace {

// Longer names are cut; the buffer list has room for this many.
constexpr int BUFFER_NAME_LIMIT = 23;

constexpr std::string_view c_extensions[] = {"h", "c", "hpp", "cc", "cpp"};

bool is_c_source_name(const char* name) {
    const char* dot = std::strrchr(name, '.');
    if (!dot || !dot[1]) return false;
    for (std::string_view ext : c_extensions)
        if (ext == dot + 1) return true;
    return false;
}

}  // namespace

void buffer_name_from_path(const char* path, char* out, int size) {
    const char* slash = std::strrchr(path, '\\');
    const char* base = slash ? slash + 1 : path;
    int length = int(std::strlen(base));
    if (length > BUFFER_NAME_LIMIT) length = BUFFER_NAME_LIMIT;
    std::snprintf(out, size_t(size), "%.*s", length, base);
}

Buffer* buffer_for_file(const char* path) {
    for (Buffer* bp = buffer_list; bp; bp = bp->next)
        if (std::strcmp(bp->file_name, path) == 0) return bp;
    char base[BUFFER_NAME_LIMIT + 1];
    buffer_name_from_path(path, base, sizeof base);
    char name[BUFFER_NAME_LIMIT + 24];
    std::snprintf(name, sizeof name, "%s", base);
    for (long n = 2; find_buffer(name, false); ++n)
        std::snprintf(name, sizeof name, "%s<%ld>", base, n);
    return find_buffer(name, true);
}

// Only ever switches C mode on: a buffer that has it among its default modes
// keeps it.
void cmode_by_extension(Buffer* bp, const char* name) {
    if (!is_c_source_name(name) || (bp->flags & BUF_AUTO_CMODE)) return;
    const MapName* c_mode = &map_names[MAP_C];
    bool on = false;
    for (int i = 1; i <= bp->mode_count; ++i)
        if (bp->modes[i] == c_mode) on = true;
    if (!on && bp->mode_count < MAX_MODES - 1) bp->modes[++bp->mode_count] = c_mode;
    bp->flags |= BUF_AUTO_CMODE;
    for (Window* wp = window_list; wp; wp = wp->next)
        if (wp->buffer == bp) wp->flags |= WIN_MODE;
}

CommandStatus ask_file_name(const char* prompt, const char* preset, const char** path) {
    static char expanded[PATH_SIZE];
    char reply[PATH_SIZE];
    if (preset) prompt_preset(preset);
    CommandStatus status =
        prompt_read("%s", reply, sizeof reply, PROMPT_FRESH | PROMPT_FILE, prompt);
    if (status != STATUS_TRUE) return status;
    const char* full = expand_file_name(reply);
    if (!full) return STATUS_FALSE;
    std::snprintf(expanded, sizeof expanded, "%s", full);
    *path = expanded;
    return STATUS_TRUE;
}

CommandStatus load_visited_file(Buffer* bp, const char* path) {
    char name[PATH_SIZE];
    std::snprintf(name, sizeof name, "%s", path);
    CommandStatus status = buffer_load_file(name, READ_VISIT);
    // Declined "Buffer modified; kill anyway": the old text stays, and so
    // does its time, so that a save still notices the newer file.
    if (bp->flags & BUF_CHANGED) return status;
    if (file_is_readonly(name)) bp->flags |= BUF_READONLY;
    cmode_by_extension(bp, name);
    file_mtime(bp->file_name, &bp->file_time);
    return status;
}
