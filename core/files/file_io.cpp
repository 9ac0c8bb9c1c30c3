// The single open file of the file layer, and the file queries.
#include "core/files/file_io.h"

#include "core/files/file_io_internal.h"
#include "core/files/host.h"

int fio_mode = FIO_CLOSED;
int fio_handle = -1;

namespace {

void end_read() {
    host_close(fio_handle);
    fio_input_release();
}

}  // namespace

bool fio_busy() {
    return fio_mode != FIO_CLOSED;
}

int fio_close() {
    const int mode = fio_mode;
    fio_mode = FIO_CLOSED;
    if (mode == FIO_READING) end_read();
    if (mode != FIO_WRITING) return FS_OK;
    // A write that failed anywhere never replaces the old file.
    if (!fio_output_flush()) {
        host_abandon_write(fio_handle);
        return FS_ERROR;
    }
    return host_commit_write(fio_handle) ? FS_OK : FS_ERROR;
}

void fio_abandon() {
    const int mode = fio_mode;
    fio_mode = FIO_CLOSED;
    if (mode == FIO_READING) end_read();
    if (mode == FIO_WRITING) host_abandon_write(fio_handle);
}

bool fio_exists(const char* name) {
    return name && name[0] && host_exists(name);
}

bool file_is_readonly(const char* name) {
    return name && name[0] && host_is_readonly(name);
}

void file_mtime(const char* name, FileStamp* stamp) {
    *stamp = FileStamp{};
    if (name && name[0] && !host_file_stamp(name, stamp)) *stamp = FileStamp{};
}
