// Choosing and finding incremental log names so that two files never share
// a log, while a log named by the rule alone (an earlier version, the
// Windows build) is still found.
#include "core/files/log_names.h"

#include <cstdio>
#include <cstring>

#include "core/files/file_io.h"
#include "core/files/host.h"
#include "core/files/inc_log.h"
#include "core/files/log_list.h"
#include "core/text/buffers.h"

namespace {

void copy_name(char* out, size_t size, const char* name) {
    if (std::snprintf(out, size, "%s", name) >= int(size)) out[0] = '\0';
}

// Another buffer of this run keeps its log under that name.
bool used_by_other_buffer(const Buffer* self, const char* log) {
    for (Buffer* bp = buffer_list; bp; bp = bp->next)
        if (bp != self && std::strcmp(bp->log_name, log) == 0) return true;
    return false;
}

// The rule's log of file_name belongs to another file: one of this run's
// buffers keeps it, or the list names another file with that rule's name
// and no own-name log, while it does not name file_name.
bool rule_log_is_another_files(const Buffer* self, const char* file_name, const char* log,
                               const ListedNames& listed) {
    if (used_by_other_buffer(self, log)) return true;
    if (names_file(listed, file_name)) return false;
    for (const char* n = next_listed_name(listed, nullptr); n; n = next_listed_name(listed, n)) {
        if (std::strcmp(n, file_name) == 0) continue;
        char theirs[FILE_NAME_SIZE];
        char their_own[FILE_NAME_SIZE];
        log_name_by_rule(n, theirs, sizeof theirs);
        own_log_name(n, their_own, sizeof their_own);
        if (std::strcmp(theirs, log) == 0 && !(their_own[0] && fio_exists(their_own))) return true;
    }
    return false;
}

Buffer* buffer_visiting(const char* file_name) {
    for (Buffer* bp = buffer_list; bp; bp = bp->next)
        if (bp->file_name[0] && std::strcmp(bp->file_name, file_name) == 0) return bp;
    return nullptr;
}

}  // namespace

// The rule works on the last component, so files of a dotted directory get
// logs of their own: c:\src\main.c -> c:\src\main.%%c, c:\src\readme ->
// c:\src\readme.%%#.
void log_name_by_rule(const char* file_name, char* out, size_t size) {
    out[0] = '\0';
    char name[FILE_NAME_SIZE];
    if (std::snprintf(name, sizeof name, "%s", file_name) >= int(sizeof name)) return;
    // A listing's directory or pattern is no file whose text could be lost.
    if (!name[0] || std::strpbrk(name, "*?") || host_is_directory(name)) return;
    char* slash = std::strrchr(name, '\\');
    char* dot = std::strchr(slash ? slash + 1 : name, '.');
    char suffix[5] = {'.', '%', '%', '#', '\0'};
    if (dot) {
        if (dot[1]) suffix[3] = dot[1];
        *dot = '\0';
    }
    int length = std::snprintf(out, size, "%s%s", name, suffix);
    if (length >= int(size) || length >= FILE_NAME_SIZE || std::strcmp(out, file_name) == 0)
        out[0] = '\0';
}

// Ends in ".%%", which no rule's name does (those end in ".%%" and one
// more character), and differs for every file.
void own_log_name(const char* file_name, char* out, size_t size) {
    out[0] = '\0';
    if (!file_name[0] || std::strpbrk(file_name, "*?") || host_is_directory(file_name)) return;
    int length = std::snprintf(out, size, "%s.%%%%", file_name);
    if (length >= int(size) || length >= FILE_NAME_SIZE) out[0] = '\0';
}

bool find_file_log(const char* file_name, char* out, size_t size) {
    out[0] = '\0';
    if (!file_name[0]) return false;
    Buffer* bp = buffer_visiting(file_name);
    if (bp && bp->log_name[0] && fio_exists(bp->log_name)) {
        copy_name(out, size, bp->log_name);
        return out[0] != '\0';
    }
    // Another running editor's log holds its text, not one left to recover.
    char own[FILE_NAME_SIZE];
    own_log_name(file_name, own, sizeof own);
    if (own[0] && fio_exists(own) && !log_held_by_other_run(own)) {
        copy_name(out, size, own);
        return out[0] != '\0';
    }
    char rule[FILE_NAME_SIZE];
    log_name_by_rule(file_name, rule, sizeof rule);
    if (!rule[0] || !fio_exists(rule) || log_held_by_other_run(rule)) return false;
    ListedNames listed = read_log_list();
    bool theirs = rule_log_is_another_files(bp, file_name, rule, listed);
    free_listed_names(&listed);
    if (theirs) return false;
    copy_name(out, size, rule);
    return out[0] != '\0';
}

// The name for the buffer's next log: its own-name log when an earlier run
// left one for this file; else the rule's name when it is free or holds
// this file's earlier log; else its own name. When neither can be had the
// rule's name is set all the same, for the writer's message, and false
// comes back: that file is not ours to write.
bool choose_log_name(Buffer* bp) {
    bp->log_name[0] = '\0';
    char rule[FILE_NAME_SIZE];
    char own[FILE_NAME_SIZE];
    log_name_by_rule(bp->file_name, rule, sizeof rule);
    own_log_name(bp->file_name, own, sizeof own);
    if (!rule[0] && !own[0]) return false;
    ListedNames listed = read_log_list();
    const bool ours_listed = names_file(listed, bp->file_name);
    const char* pick = rule[0] ? rule : own;
    bool usable = true;
    // A log another running editor holds is never ours, even of this file.
    const bool own_free = own[0] && !log_held_by_other_run(own);
    const bool rule_free = rule[0] && !log_held_by_other_run(rule);
    if (own_free && fio_exists(own) && ours_listed) {
        pick = own;
    } else if (rule_free && !used_by_other_buffer(bp, rule) &&
               (!fio_exists(rule) ||
                (ours_listed && !rule_log_is_another_files(bp, bp->file_name, rule, listed)))) {
        pick = rule;
    } else if (own_free && !used_by_other_buffer(bp, own) && !fio_exists(own)) {
        pick = own;
    } else {
        usable = false;
    }
    free_listed_names(&listed);
    copy_name(bp->log_name, sizeof bp->log_name, pick);
    return usable && bp->log_name[0];
}

void make_log_name(Buffer* bp) {
    choose_log_name(bp);
}
