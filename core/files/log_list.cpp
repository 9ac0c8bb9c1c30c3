// The list file of incremental logs, shared by the editors of one home
// directory. A rewrite reads the list under its lock and writes it back with
// this run's lines as its buffers stand, the lines of other runs still going
// as they were, and the lines of runs that have ended until this run deals
// with them: a name whose log is still on disk and that no buffer of this
// run has taken over (by reverting to the log, writing a log of its own, or
// saving, which deletes the old log).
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
#include "core/files/log_runs.h"
#include "core/text/buffers.h"

namespace {

// Names this run dealt with since the last rewrite (forget_earlier_name).
ListedNames forgotten{nullptr, 0, 0};
bool list_due = false;

bool is_listed(const Buffer* bp) {
    return bp->log_name[0] && (bp->flags & BUF_LOGGED);
}

bool add_part(ListedNames* names, const char* part, size_t length) {
    char* grown = static_cast<char*>(mem_realloc(names->text, size_t(names->length) + length + 1));
    if (!grown) {
        report_no_memory(long(size_t(names->length) + length + 1));
        return false;
    }
    std::memcpy(grown + names->length, part, length);
    grown[names->length + long(length)] = '\0';
    names->text = grown;
    names->length += long(length) + 1;
    return true;
}

// Appends an entry; false when memory ran out.
bool add_entry(ListedNames* names, const char* file, size_t file_length, const char* log,
               const char* run) {
    const long before = names->length;
    if (!add_part(names, file, file_length) || !add_part(names, log, std::strlen(log)) ||
        !add_part(names, run, std::strlen(run))) {
        names->length = before;  // never half an entry
        return false;
    }
    names->count += 1;
    return true;
}

const char* entry_log(const char* file) {
    return file + std::strlen(file) + 1;
}

const char* entry_run(const char* file) {
    const char* log = entry_log(file);
    return log + std::strlen(log) + 1;
}

// Every entry as the file has it. A line "=run log" gives the run and log of
// the line " name " after it; other lines are no lines of ours.
ListedNames read_entries() {
    ListedNames names{nullptr, 0, 0};
    char list[PATH_SIZE];
    list_file_name(list, sizeof list);
    if (!list[0] || !host_exists(list) || fio_open_read(list) != FS_OK) return names;
    char run[RUN_NAME_SIZE] = "";
    char log[FILE_NAME_SIZE] = "";
    for (int status = FS_OK; status == FS_OK;) {
        const unsigned char* text = nullptr;
        int32_t length = 0;
        status = fio_read_line_view(&text, &length);
        if (status != FS_OK && status != FS_EOF) break;
        const char* line = reinterpret_cast<const char*>(text);
        if (length > 2 && length < FILE_NAME_SIZE + 2 && line[0] == ' ' &&
            line[length - 1] == ' ') {
            if (!add_entry(&names, line + 1, size_t(length - 2), log, run)) status = FS_ERROR;
            run[0] = log[0] = '\0';
            continue;
        }
        run[0] = log[0] = '\0';
        const char* blank = length > 1 && line[0] == '='
                                ? static_cast<const char*>(std::memchr(line, ' ', size_t(length)))
                                : nullptr;
        if (!blank || blank - line - 1 >= RUN_NAME_SIZE ||
            line + length - blank - 1 >= FILE_NAME_SIZE)
            continue;
        std::snprintf(run, sizeof run, "%.*s", int(blank - line - 1), line + 1);
        std::snprintf(log, sizeof log, "%.*s", int(line + length - blank - 1), blank + 1);
    }
    fio_close();
    return names;
}

bool run_is_this_one(const char* run) {
    return run[0] && std::strcmp(run, this_run()) == 0;
}

// A buffer of this run that has the file's log in hand: its line is this
// run's to write, or the file was dealt with.
bool taken_over(const char* file_name) {
    for (Buffer* bp = buffer_list; bp; bp = bp->next)
        if (bp->log_name[0] && std::strcmp(bp->file_name, file_name) == 0) return true;
    return false;
}

bool write_line(const char* text) {
    return fio_write_line(text, int32_t(std::strlen(text))) == FS_OK;
}

bool write_entry(const char* file, const char* log, const char* run) {
    char line[FILE_NAME_SIZE + RUN_NAME_SIZE + 3];
    if (run[0] && log[0]) {
        std::snprintf(line, sizeof line, "=%s %s", run, log);
        if (!write_line(line)) return false;
    }
    std::snprintf(line, sizeof line, " %s ", file);
    return write_line(line);
}

// The entries kept from the list as it is: other runs' still going as they
// are, ended runs' (as nobody's) until this run dealt with them.
bool keep_entries(const ListedNames& found, ListedNames* kept) {
    for (const char* n = next_listed_name(found, nullptr); n; n = next_listed_name(found, n)) {
        const char* run = entry_run(n);
        if (run_is_this_one(run)) continue;
        if (other_run_going(run)) {
            if (!add_entry(kept, n, std::strlen(n), entry_log(n), run)) return false;
            continue;
        }
        // Telling whether a log is still there reads files; the list is
        // read whole by now, so the file layer is free.
        char log[FILE_NAME_SIZE];
        if (names_file(forgotten, n) || taken_over(n) || !find_file_log(n, log, sizeof log))
            continue;
        bool twice = false;
        for (const char* k = next_listed_name(*kept, nullptr); k && !twice;
             k = next_listed_name(*kept, k))
            twice = !entry_run(k)[0] && std::strcmp(k, n) == 0;
        if (!twice && !add_entry(kept, n, std::strlen(n), "", "")) return false;
    }
    return true;
}

void list_failed(const char* list) {
    echo_message("Can't write the recovery list %s", list);
    list_due = true;
}

// Writes the list; false after a message.
bool write_list(const char* list, const ListedNames& kept) {
    // The new list replaces the old one whole (the file layer writes beside
    // it), so a failure leaves the old list rather than none.
    if (fio_open_write(list, WriteOptions{}) != FS_OK) {
        echo_message("Can't create incremental save log %s.", list);
        list_due = true;
        return false;
    }
    const char* run = hold_this_run() ? this_run() : "";
    bool good = true;
    for (Buffer* bp = buffer_list; bp && good; bp = bp->next)
        if (is_listed(bp)) good = write_entry(bp->file_name, bp->log_name, run);
    for (const char* n = next_listed_name(kept, nullptr); n && good; n = next_listed_name(kept, n))
        good = write_entry(n, entry_log(n), entry_run(n));
    if (!good) fio_abandon();  // the list as it was beats half a list
    // A full disk may show only when the file is closed.
    if (!good || fio_close() != FS_OK) {
        list_failed(list);
        return false;
    }
    return true;
}

}  // namespace

void list_file_name(char* out, int size) {
    home_file_name("morvax.inc", out, size);
}

ListedNames read_log_list() {
    ListedNames found = read_entries();
    ListedNames mine{nullptr, 0, 0};
    for (const char* n = next_listed_name(found, nullptr); n; n = next_listed_name(found, n)) {
        if (other_run_going(entry_run(n))) continue;
        if (!add_entry(&mine, n, std::strlen(n), entry_log(n), entry_run(n))) break;
    }
    free_listed_names(&found);
    return mine;
}

void free_listed_names(ListedNames* names) {
    mem_release(names->text);
    *names = ListedNames{nullptr, 0, 0};
}

const char* next_listed_name(const ListedNames& names, const char* at) {
    if (!names.text) return nullptr;
    const char* next = names.text;
    if (at) {
        const char* run = entry_run(at);
        next = run + std::strlen(run) + 1;
    }
    return next < names.text + names.length ? next : nullptr;
}

bool names_file(const ListedNames& names, const char* file_name) {
    for (const char* n = next_listed_name(names, nullptr); n; n = next_listed_name(names, n))
        if (std::strcmp(n, file_name) == 0) return true;
    return false;
}

bool log_held_by_other_run(const char* log_name) {
    if (!log_name[0]) return false;
    ListedNames found = read_entries();
    bool held = false;
    for (const char* n = next_listed_name(found, nullptr); n && !held;
         n = next_listed_name(found, n))
        held = std::strcmp(entry_log(n), log_name) == 0 && other_run_going(entry_run(n));
    free_listed_names(&found);
    return held;
}

void begin_log_list_run() {
    begin_run();
    free_listed_names(&forgotten);
    list_due = false;
}

void end_log_list_run() {
    end_run();
}

ListedNames earlier_run_entries() {
    ListedNames found = read_entries();
    ListedNames earlier{nullptr, 0, 0};
    for (const char* n = next_listed_name(found, nullptr); n; n = next_listed_name(found, n)) {
        const char* run = entry_run(n);
        if (run_is_this_one(run) || other_run_going(run) || names_file(earlier, n) ||
            names_file(forgotten, n))
            continue;
        if (!add_entry(&earlier, n, std::strlen(n), "", "")) break;
    }
    free_listed_names(&found);
    return earlier;
}

bool earlier_run_listed(const char* file_name) {
    ListedNames earlier = earlier_run_entries();
    const bool listed = names_file(earlier, file_name);
    free_listed_names(&earlier);
    return listed;
}

void forget_earlier_name(const char* file_name) {
    // Out of memory: the name would stay listed, which loses nothing.
    if (!names_file(forgotten, file_name))
        add_entry(&forgotten, file_name, std::strlen(file_name), "", "");
}

void remove_log_list() {
    char list[PATH_SIZE];
    list_file_name(list, sizeof list);
    if (list[0]) host_remove(list);
}

bool log_list_due() {
    return list_due;
}

void rewrite_log_list() {
    char list[PATH_SIZE];
    list_file_name(list, sizeof list);
    if (!list[0]) return;
    if (!lock_log_list()) {
        list_failed(list);
        return;
    }
    ListedNames found = read_entries();
    ListedNames kept{nullptr, 0, 0};
    const bool whole = keep_entries(found, &kept);
    free_listed_names(&found);
    bool any = kept.count > 0;
    for (Buffer* bp = buffer_list; bp && !any; bp = bp->next) any = is_listed(bp);
    if (!whole) {
        list_failed(list);
    } else if (!any) {
        list_due = false;
        free_listed_names(&forgotten);
        if (host_exists(list) && !host_remove(list)) list_failed(list);
    } else if (write_list(list, kept)) {
        list_due = false;
        free_listed_names(&forgotten);
    }
    free_listed_names(&kept);
    unlock_log_list();
}
