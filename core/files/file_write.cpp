// Writing: lines go through a 64 KiB block to the host's temporary file,
// which only a good fio_close puts in place of the old file. A failed write
// is remembered, so nothing after it is written and the close gives up.
#include <cstring>

#include "core/command/echo.h"
#include "core/files/file_io.h"
#include "core/files/file_io_internal.h"
#include "core/files/host.h"

namespace {

WriteOptions writing{};

unsigned char block[FIO_BLOCK_SIZE];
long block_used = 0;
bool output_failed = false;

bool write_through(const unsigned char* data, long size) {
    while (size > 0) {
        const long n = host_write(fio_handle, data, size);
        if (n <= 0) {
            output_failed = true;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

void put(const unsigned char* data, long size) {
    if (output_failed) return;
    if (size > FIO_BLOCK_SIZE - block_used) {
        if (!fio_output_flush()) return;
        if (size >= FIO_BLOCK_SIZE) {  // a long line goes straight out
            write_through(data, size);
            return;
        }
    }
    std::memcpy(block + block_used, data, size_t(size));
    block_used += size;
}

void put_line_end() {
    static const unsigned char cr_lf[] = {'\r', '\n'};
    if (writing.lf_only)
        put(cr_lf + 1, 1);
    else
        put(cr_lf, 2);
}

int write_error() {
    echo_message("Write I/O error");
    return FS_ERROR;
}

}  // namespace

bool fio_output_flush() {
    if (output_failed) return false;
    const long size = block_used;
    block_used = 0;
    return write_through(block, size);
}

int fio_open_write(const char* name, WriteOptions options) {
    fio_abandon();
    // Only the user's own file is reached through a link; the editor's files
    // (logs, their list) replace a link standing at their name.
    const int handle = options.through_links ? host_begin_write(name) : host_begin_write_here(name);
    if (handle < 0) {
        echo_message("Cannot open file for writing");
        return FS_ERROR;
    }
    fio_handle = handle;
    fio_mode = FIO_WRITING;
    writing = options;
    block_used = 0;
    output_failed = false;
    return FS_OK;
}

int fio_write_line(const char* text, int32_t length) {
    if (fio_mode != FIO_WRITING) return write_error();
    put(reinterpret_cast<const unsigned char*>(text), length);
    put_line_end();
    return output_failed ? write_error() : FS_OK;
}

int fio_write_lines(Buffer* bp) {
    if (fio_mode != FIO_WRITING) return write_error();
    // No line end after the last line: a file that ended with one was read
    // with an empty last line, so it is written back as it was.
    for (Line* lp = first_line(bp); lp != bp->header && !output_failed; lp = lp->next) {
        if (writing.clear_touched) lp->flags &= uint8_t(~LINE_TOUCHED);
        put(line_text(lp), lp->used);
        if (lp->next != bp->header) put_line_end();
    }
    return output_failed ? write_error() : FS_OK;
}
