// Reading: the open file comes in 64 KiB blocks and lines are found with
// memchr. LF and CR LF end a line; any other CR is text, so a CR is only
// decided once the byte after it is known, even across blocks.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "core/base/memory.h"
#include "core/command/echo.h"
#include "core/files/file_io.h"
#include "core/files/file_io_internal.h"
#include "core/files/host.h"

namespace {

unsigned char block[FIO_BLOCK_SIZE];
long block_pos = 0;  // next unread byte
long block_end = 0;  // end of the bytes read
bool input_ended = false;
bool input_failed = false;
unsigned char* gathered = nullptr;  // a line longer than the block, put together
long gathered_size = 0;

// Reads more after the unread bytes (at most the one CR waiting for its
// follower), moved to the front. 1 more bytes, 0 end of file, -1 error.
int fill() {
    if (input_failed) return -1;
    if (input_ended) return 0;
    const long kept = block_end - block_pos;
    if (kept > 0) std::memmove(block, block + block_pos, size_t(kept));
    block_pos = 0;
    block_end = kept;
    const long n = host_read(fio_handle, block + kept, FIO_BLOCK_SIZE - kept);
    if (n < 0) {
        input_failed = true;
        return -1;
    }
    if (n == 0) {
        input_ended = true;
        return 0;
    }
    block_end += n;
    return 1;
}

enum Piece { PIECE_MORE, PIECE_END, PIECE_EOF, PIECE_ERROR };

// The next stretch of the current line, at most `room` (>= 1) bytes of text
// at *text (valid until the next call): PIECE_MORE when the line goes on,
// PIECE_END when its line end was taken, PIECE_EOF at the end of the file.
Piece next_piece(long room, const unsigned char** text, long* count) {
    *text = block;
    *count = 0;
    if (block_pos == block_end) {
        const int r = fill();
        if (r < 0) return PIECE_ERROR;
        if (r == 0) return PIECE_EOF;
    }
    const unsigned char* s = block + block_pos;
    const long n = std::min(block_end - block_pos, room);
    *text = s;
    if (const void* lf = std::memchr(s, '\n', size_t(n))) {
        const long k = static_cast<const unsigned char*>(lf) - s;
        *count = (k > 0 && s[k - 1] == '\r') ? k - 1 : k;
        block_pos += k + 1;
        return PIECE_END;
    }
    if (s[n - 1] != '\r') {
        *count = n;
        block_pos += n;
        return PIECE_MORE;
    }
    if (n > 1) {  // leave the CR for the next piece, which sees its follower
        *count = n - 1;
        block_pos += n - 1;
        return PIECE_MORE;
    }
    if (block_pos + 1 == block_end && fill() < 0) return PIECE_ERROR;
    s = block + block_pos;
    *text = s;
    if (block_pos + 1 < block_end && s[1] == '\n') {
        block_pos += 2;
        return PIECE_END;
    }
    *count = 1;  // a CR before anything but LF (or the end) is text
    block_pos += 1;
    return PIECE_MORE;
}

int read_error() {
    echo_message("File read error");
    return FS_ERROR;
}

}  // namespace

int fio_open_read(const char* name) {
    fio_abandon();
    // A directory would open on some hosts and fail at the first read.
    if (host_is_directory(name)) return read_error();
    const int handle = host_open_read(name);
    if (handle == HOST_NOT_FOUND) return FS_NOT_FOUND;
    if (handle < 0) return read_error();
    fio_handle = handle;
    fio_mode = FIO_READING;
    block_pos = block_end = 0;
    input_ended = input_failed = false;
    return FS_OK;
}

int fio_read_line(unsigned char* buffer, int size, int* length) {
    if (fio_mode != FIO_READING || size <= 0) {
        *length = 0;
        return FS_EOF;
    }
    int i = 0;
    for (;;) {
        const unsigned char* text;
        long count;
        const Piece piece = next_piece(size - i, &text, &count);
        if (piece == PIECE_ERROR) return read_error();
        std::memcpy(buffer + i, text, size_t(count));
        i += int(count);
        if (piece != PIECE_MORE) {
            *length = i;
            return piece == PIECE_END ? FS_OK : FS_EOF;
        }
        if (i == size) return FS_PARTIAL;
    }
}

int fio_read_line_view(const unsigned char** text, int32_t* length) {
    *text = block;
    *length = 0;
    if (fio_mode != FIO_READING) return FS_EOF;
    long used = 0;
    for (;;) {
        const unsigned char* piece_text;
        long count;
        const Piece piece = next_piece(FIO_BLOCK_SIZE, &piece_text, &count);
        if (piece == PIECE_ERROR) return read_error();
        if (piece != PIECE_MORE && used == 0) {  // the whole line lies in the block
            *text = piece_text;
            *length = int32_t(count);
            return piece == PIECE_END ? FS_OK : FS_EOF;
        }
        if (used + count > INT32_MAX) {
            report_no_memory(used + count);
            return FS_ERROR;
        }
        if (used + count > gathered_size) {
            const long want = std::min(
                std::max({gathered_size * 2, used + count, 2 * FIO_BLOCK_SIZE}), long(INT32_MAX));
            void* grown = mem_realloc(gathered, size_t(want));
            if (!grown) {
                report_no_memory(want);
                return FS_ERROR;
            }
            gathered = static_cast<unsigned char*>(grown);
            gathered_size = want;
        }
        std::memcpy(gathered + used, piece_text, size_t(count));
        used += count;
        if (piece != PIECE_MORE) {
            *text = gathered;
            *length = int32_t(used);
            return piece == PIECE_END ? FS_OK : FS_EOF;
        }
    }
}

int fio_read_long_line(unsigned char** text, int32_t* length) {
    *text = nullptr;
    *length = 0;
    const unsigned char* view;
    int32_t n;
    const int status = fio_read_line_view(&view, &n);
    if (status != FS_OK && status != FS_EOF) return status;
    auto* copy = static_cast<unsigned char*>(mem_alloc(size_t(n > 0 ? n : 1)));
    if (!copy) {
        report_no_memory(n);
        return FS_ERROR;
    }
    std::memcpy(copy, view, size_t(n));
    *text = copy;
    *length = n;
    return status;
}

void fio_input_release() {
    mem_release(gathered);
    gathered = nullptr;
    gathered_size = 0;
}
