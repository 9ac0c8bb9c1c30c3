// The file layer: one open file at a time, read line by line and written
// line by line. Reading splits lines at LF or CR LF (a lone CR is text);
// writing puts CR LF (LF alone when the write asks for it) between lines.
// Writes go to a temporary file that only a good close puts in place.
#pragma once

#include <cstdint>

#include "core/text/records.h"

constexpr int FS_OK = 0;
constexpr int FS_NOT_FOUND = 1;
constexpr int FS_EOF = 2;
constexpr int FS_ERROR = 3;    // already reported on the echo line
constexpr int FS_PARTIAL = 4;  // the buffer filled before a line end

constexpr int FIO_LINE_CHUNK = 512;

// FS_OK, FS_NOT_FOUND, or FS_ERROR after "File read error" (exists but
// cannot be opened).
int fio_open_read(const char* name);
int fio_read_line(unsigned char* buffer, int size, int* length);
// Reads a whole line of any length into a heap block grown as needed;
// FS_OK / FS_EOF with *text and *length set (*text owned by the caller,
// freed with mem_release), FS_ERROR after a message.
int fio_read_long_line(unsigned char** text, int32_t* length);

// The next whole line in the layer's own storage, valid until the next read
// or close: FS_OK / FS_EOF with *text and *length set, FS_ERROR after a
// message. Spares the copy fio_read_long_line makes for its caller.
int fio_read_line_view(const unsigned char** text, int32_t* length);

// How one write treats its file and its lines, given when it opens.
struct WriteOptions {
    // A symbolic link at the name is followed to the file it points to: only
    // for the save of a buffer to the file the user named. Any other write
    // replaces a link standing at its name and never writes where it points.
    bool through_links = false;
    bool lf_only = false;        // LF alone between lines, not CR LF
    bool clear_touched = false;  // fio_write_lines clears each line's LINE_TOUCHED
};

// FS_OK, or FS_ERROR after "Cannot open file for writing". The options hold
// until the write is closed or abandoned.
int fio_open_write(const char* name, WriteOptions options);
int fio_write_line(const char* text, int32_t length);
int fio_write_lines(Buffer* bp);
// Closes the open file; after writing, a good close puts the new file in
// place (FS_OK) and a failed one leaves the old file (FS_ERROR, no message).
int fio_close();
// Gives up a write: the old file stays as it was.
void fio_abandon();

// True while the file layer has a file open (reading or writing).
bool fio_busy();

bool fio_exists(const char* name);
bool file_is_readonly(const char* name);
// The file's stamp (time to the host's resolution, size, identity); all
// zeros when it is absent or cannot be examined.
void file_mtime(const char* name, FileStamp* stamp);
// 1 backup made (or no file to back up), 0 no backup possible (name ends
// in ".bak", or the copy failed), 2 no memory. The backup is a copy, so the
// file keeps its name, permission bits and any link to it.
int fio_backup(const char* name);
// Brings the file back from its backup, only if it has gone.
void fio_restore_backup(const char* name);
void backup_name(const char* name, char* out, int size);
