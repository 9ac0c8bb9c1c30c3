// Runs sharing a home directory. A run's mark is a lock on
// "morvax-<run>.run": the lock goes with the process however it ends, so a
// run whose mark can be taken has ended, and its file goes too. The list's
// own lock is on "morvax.lck", a file that stays.
#include "core/files/log_runs.h"

#include <cstdio>
#include <cstring>
#include <random>

#include "core/files/file_names.h"
#include "core/files/host.h"
#include "core/files/log_list.h"

namespace {

// Long enough for a writer of a big log to finish first.
constexpr int LIST_LOCK_WAIT_MS = 3000;

char run_name[RUN_NAME_SIZE] = "";
int run_mark = -1;
int list_lock = -1;
int list_lock_depth = 0;

bool is_run_name(const char* run) {
    const size_t length = std::strlen(run);
    if (length == 0 || length >= size_t(RUN_NAME_SIZE)) return false;
    for (const char* p = run; *p; ++p)
        if (!((*p >= '0' && *p <= '9') || (*p >= 'a' && *p <= 'f'))) return false;
    return true;
}

void mark_file_name(const char* run, char* out, int size) {
    char base[RUN_NAME_SIZE + 12];
    std::snprintf(base, sizeof base, "morvax-%s.run", run);
    home_file_name(base, out, size);
}

}  // namespace

void home_file_name(const char* base, char* out, int size) {
    const char* home = home_dir ? home_dir : "";
    size_t length = std::strlen(home);
    bool slash = length > 0 && (home[length - 1] == '\\' || home[length - 1] == '/');
    const int n = std::snprintf(out, size_t(size), "%s%s%s", home, slash ? "" : "\\", base);
    // A cut name would be another file, which a clean-up would delete.
    if (n < 0 || n >= size || n >= PATH_SIZE) out[0] = '\0';
    fold_name(out);
}

const char* this_run() {
    return run_name;
}

void begin_run() {
    // A run of the same process before this one (tests start the editor
    // again) ends as a crash would: its mark goes, its file stays.
    if (run_mark >= 0) host_unlock(run_mark, false);
    run_mark = -1;
    std::random_device random;
    const unsigned long long value = (static_cast<unsigned long long>(random()) << 16) ^
                                     static_cast<unsigned long long>(random());
    std::snprintf(run_name, sizeof run_name, "%012llx", value & 0xFFFFFFFFFFFFULL);
}

bool hold_this_run() {
    if (run_mark >= 0) return true;
    if (!run_name[0]) begin_run();
    char mark[PATH_SIZE];
    mark_file_name(run_name, mark, sizeof mark);
    if (!mark[0]) return false;
    const int lock = host_lock(mark, 0);
    if (lock < 0) return false;
    run_mark = lock;
    return true;
}

void end_run() {
    if (run_mark >= 0) host_unlock(run_mark, true);
    run_mark = -1;
}

bool other_run_going(const char* run) {
    if (!is_run_name(run) || std::strcmp(run, run_name) == 0) return false;
    char mark[PATH_SIZE];
    mark_file_name(run, mark, sizeof mark);
    if (!mark[0]) return false;
    const int lock = host_lock(mark, 0);
    if (lock == HOST_BUSY) return true;
    // Ended: its mark is free, and its file is left over.
    if (lock >= 0) host_unlock(lock, true);
    return false;
}

bool lock_log_list() {
    if (list_lock_depth > 0) {
        ++list_lock_depth;
        return true;
    }
    char name[PATH_SIZE];
    home_file_name("morvax.lck", name, sizeof name);
    if (!name[0]) return false;
    list_lock = host_lock(name, LIST_LOCK_WAIT_MS);
    if (list_lock < 0) return false;
    list_lock_depth = 1;
    return true;
}

void unlock_log_list() {
    if (list_lock_depth == 0 || --list_lock_depth > 0) return;
    host_unlock(list_lock, false);
    list_lock = -1;
}
