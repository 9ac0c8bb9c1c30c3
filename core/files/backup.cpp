// The one backup per visit: a copy of the visited file under its ".bak"
// name. A copy, not a rename, so the file itself keeps its name as the host
// spells it, its permission bits and any symbolic link to it; the copy goes
// through the host's safe write, so an older backup is replaced only by a
// complete one. A symbolic link at the backup's name is replaced, never
// written through.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/base/memory.h"
#include "core/base/messages.h"
#include "core/files/file_io.h"
#include "core/files/file_io_internal.h"
#include "core/files/host.h"

namespace {

constexpr int BACKUP_NAME_SIZE = FILE_NAME_SIZE + 8;

// 1 copied, 0 failed, 2 no memory.
int copy_file(const char* from, const char* to) {
    auto* block = static_cast<unsigned char*>(mem_alloc(FIO_BLOCK_SIZE));
    if (!block) {
        report_no_memory(FIO_BLOCK_SIZE);
        return 2;
    }
    const int in = host_open_read(from);
    // The backup's name is never followed: a link planted there (to a file
    // the user never opened) is replaced by the backup itself.
    const int out = in >= 0 ? host_begin_write_here(to) : HOST_ERROR;
    bool good = in >= 0 && out >= 0;
    long n = 0;
    while (good && (n = host_read(in, block, FIO_BLOCK_SIZE)) > 0)
        good = host_write(out, block, n) == n;
    good = good && n == 0;
    if (in >= 0) host_close(in);
    mem_release(block);
    if (out < 0) return 0;
    if (!good) {
        host_abandon_write(out);
        return 0;
    }
    // The copy is as private as the file it keeps.
    return host_commit_write(out) && host_copy_permissions(from, to) ? 1 : 0;
}

}  // namespace

// The file name's extension becomes ".bak" (appended when it has none). Only
// the last component counts: a dot in a directory name would otherwise put
// the backup outside the directory, on a file that may be someone else's.
// A leading dot (a hidden file) is no extension. Empty when it does not fit.
void backup_name(const char* name, char* out, int size) {
    if (size <= 0) return;
    const char* slash = std::strrchr(name, '\\');
    const char* base = slash ? slash + 1 : name;
    const char* dot = std::strrchr(base, '.');
    const int keep = dot && dot != base ? int(dot - name) : int(std::strlen(name));
    const int n = std::snprintf(out, size_t(size), "%.*s.bak", keep, name);
    if (n < 0 || n >= size) out[0] = '\0';
}

int fio_backup(const char* name) {
    char backup[BACKUP_NAME_SIZE];
    backup_name(name, backup, sizeof backup);
    if (!backup[0] || std::strcmp(backup, name) == 0) return 0;
    if (!host_exists(name)) return 1;  // nothing to keep: the save makes the file
    return copy_file(name, backup);
}

// A save that fails leaves the file as it was; only a file that has gone
// meanwhile is brought back from its backup.
void fio_restore_backup(const char* name) {
    char backup[BACKUP_NAME_SIZE];
    backup_name(name, backup, sizeof backup);
    if (backup[0] && std::strcmp(backup, name) != 0 && !host_exists(name) && host_exists(backup))
        host_rename(backup, name);
}
