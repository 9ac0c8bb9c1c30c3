// The list file of incremental logs. Rewriting it keeps what an earlier run
// listed and this run has not dealt with: a name whose log is still on disk
// and that no buffer of this run has taken over (by reverting to the log,
// writing a log of its own, or saving, which deletes the old log).
#include "core/files/log_list.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/base/memory.h"
#include "core/command/echo.h"
#include "core/files/file_io.h"
#include "core/files/file_names.h"
#include "core/files/host.h"
#include "core/files/inc_log.h"
#include "core/files/log_names.h"
#include "core/text/buffers.h"

namespace {

// The names the list held when this run first looked at it that this run
// has not dealt with yet: the earlier run's part of the list.
ListedNames carried{nullptr, 0, 0};
bool carried_taken = false;

void take_carried() {
    if (carried_taken) return;
    carried = read_log_list();
    carried_taken = true;
}

bool is_listed(const Buffer* bp) {
    return bp->log_name[0] && (bp->flags & BUF_LOGGED);
}

// Appends name and its NUL; false when memory ran out.
bool add_name(ListedNames* names, const unsigned char* name, long length) {
    char* grown = static_cast<char*>(mem_realloc(names->text, size_t(names->length + length + 1)));
    if (!grown) {
        report_no_memory(names->length + length + 1);
        return false;
    }
    std::memcpy(grown + names->length, name, size_t(length));
    grown[names->length + length] = '\0';
    names->text = grown;
    names->length += length + 1;
    names->count += 1;
    return true;
}

// A buffer of this run that has the file's log in hand: its line is this
// run's to write, or the file was dealt with.
bool taken_over(const char* file_name) {
    for (Buffer* bp = buffer_list; bp; bp = bp->next)
        if (bp->log_name[0] && std::strcmp(bp->file_name, file_name) == 0) return true;
    return false;
}

bool write_name_line(const char* file_name) {
    char line[FILE_NAME_SIZE + 3];
    int length = std::snprintf(line, sizeof line, " %s ", file_name);
    return fio_write_line(line, length) == FS_OK;
}

}  // namespace

void list_file_name(char* out, int size) {
    const char* home = home_dir ? home_dir : "";
    size_t length = std::strlen(home);
    bool slash = length > 0 && (home[length - 1] == '\\' || home[length - 1] == '/');
    const int n = std::snprintf(out, size_t(size), "%s%smorvax.inc", home, slash ? "" : "\\");
    // A cut name would be another file, which the clean-up would delete.
    if (n < 0 || n >= size || n >= PATH_SIZE) out[0] = '\0';
    fold_name(out);
}

ListedNames read_log_list() {
    ListedNames names{nullptr, 0, 0};
    char list[PATH_SIZE];
    list_file_name(list, sizeof list);
    if (!list[0] || !host_exists(list) || fio_open_read(list) != FS_OK) return names;
    for (int status = FS_OK; status == FS_OK;) {
        unsigned char* text = nullptr;
        int32_t length = 0;
        status = fio_read_long_line(&text, &length);
        // Each line is " name "; anything else is no line of ours.
        bool good = (status == FS_OK || status == FS_EOF) && length > 2 &&
                    length < FILE_NAME_SIZE + 2 && text[0] == ' ' && text[length - 1] == ' ';
        if (good && !add_name(&names, text + 1, length - 2)) status = FS_ERROR;
        mem_release(text);
    }
    fio_close();
    return names;
}

void free_listed_names(ListedNames* names) {
    mem_release(names->text);
    *names = ListedNames{nullptr, 0, 0};
}

const char* next_listed_name(const ListedNames& names, const char* at) {
    if (!names.text) return nullptr;
    const char* next = at ? at + std::strlen(at) + 1 : names.text;
    return next < names.text + names.length ? next : nullptr;
}

bool names_file(const ListedNames& names, const char* file_name) {
    for (const char* n = next_listed_name(names, nullptr); n; n = next_listed_name(names, n))
        if (std::strcmp(n, file_name) == 0) return true;
    return false;
}

void take_earlier_log_list() {
    free_listed_names(&carried);
    carried_taken = false;
    take_carried();
}

bool earlier_run_listed(const char* file_name) {
    take_carried();
    return names_file(carried, file_name);
}

void forget_earlier_name(const char* file_name) {
    take_carried();
    if (!names_file(carried, file_name)) return;
    ListedNames kept{nullptr, 0, 0};
    for (const char* n = next_listed_name(carried, nullptr); n; n = next_listed_name(carried, n)) {
        if (std::strcmp(n, file_name) == 0) continue;
        // Out of memory: the name would stay listed, which loses nothing.
        if (!add_name(&kept, reinterpret_cast<const unsigned char*>(n), long(std::strlen(n)))) {
            free_listed_names(&kept);
            return;
        }
    }
    free_listed_names(&carried);
    carried = kept;
}

void remove_log_list() {
    char list[PATH_SIZE];
    list_file_name(list, sizeof list);
    if (list[0]) host_remove(list);
}

void rewrite_log_list() {
    char list[PATH_SIZE];
    list_file_name(list, sizeof list);
    if (!list[0]) return;
    take_carried();
    // The earlier run's names are settled before the list is opened: telling
    // whether a log is still there reads files, and the file layer has one
    // open file. Dealt with: taken over by a buffer of this run, or its log
    // is gone.
    for (const char* n = next_listed_name(carried, nullptr); n;) {
        char log[FILE_NAME_SIZE];
        if (!taken_over(n) && find_file_log(n, log, sizeof log)) {
            n = next_listed_name(carried, n);
            continue;
        }
        char name[FILE_NAME_SIZE];
        std::snprintf(name, sizeof name, "%s", n);
        const long at = long(n - carried.text);
        forget_earlier_name(name);
        n = carried.text && at < carried.length ? carried.text + at : nullptr;
    }
    bool any = carried.count > 0;
    for (Buffer* bp = buffer_list; bp && !any; bp = bp->next) any = is_listed(bp);
    if (!any) {
        remove_log_list();
        return;
    }
    // The new list replaces the old one whole (the file layer writes beside
    // it), so a failure leaves the old list rather than none.
    if (fio_open_write(list) != FS_OK) {
        echo_message("Can't create incremental save log %s.", list);
        return;
    }
    bool good = true;
    for (Buffer* bp = buffer_list; bp && good; bp = bp->next)
        if (is_listed(bp)) good = write_name_line(bp->file_name);
    for (const char* n = next_listed_name(carried, nullptr); n && good;
         n = next_listed_name(carried, n))
        good = write_name_line(n);
    if (good)
        fio_close();
    else
        fio_abandon();  // the list as it was beats half a list
}
