// The file layer on real files: every byte survives a read and a write,
// the 512-byte chunks of fio_read_line, whole lines of any length, and
// failed reads and writes that say so and keep the old file.
#include <gtest/gtest.h>

#include <sys/time.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/base/memory.h"
#include "core/command/echo.h"
#include "core/files/file_io.h"
#include "core/files/file_io_internal.h"
#include "core/text/line_edit.h"
#include "tests/support/harness.h"
#include "tests/support/temp_dir.h"

namespace {

// A buffer record of its own, outside the editor's buffer list.
struct LineBuffer {
    Buffer b{};
    LineBuffer() {
        b.header = line_alloc(0);
        ring_init(b.header);
    }
    ~LineBuffer() {
        while (!buffer_is_empty(&b)) line_release(first_line(&b));
        line_release(b.header);
    }
    void add(const std::string& text) { append_line(&b, text.data(), text.size()); }
};

// Every line through fio_read_long_line; the last one is the piece at the
// end of the file.
std::vector<std::string> read_long_lines(const std::string& path) {
    std::vector<std::string> lines;
    EXPECT_EQ(fio_open_read(path.c_str()), FS_OK);
    for (;;) {
        unsigned char* text = nullptr;
        int32_t length = 0;
        const int status = fio_read_long_line(&text, &length);
        if (status != FS_OK && status != FS_EOF) {
            ADD_FAILURE() << "status " << status;
            break;
        }
        lines.emplace_back(reinterpret_cast<char*>(text), size_t(length));
        mem_release(text);
        if (status == FS_EOF) break;
    }
    fio_close();
    return lines;
}

// The same as views into the layer's own storage.
std::vector<std::string> read_view_lines(const std::string& path) {
    std::vector<std::string> lines;
    EXPECT_EQ(fio_open_read(path.c_str()), FS_OK);
    for (;;) {
        const unsigned char* text = nullptr;
        int32_t length = 0;
        const int status = fio_read_line_view(&text, &length);
        if (status != FS_OK && status != FS_EOF) {
            ADD_FAILURE() << "status " << status;
            break;
        }
        lines.emplace_back(reinterpret_cast<const char*>(text), size_t(length));
        if (status == FS_EOF) break;
    }
    fio_close();
    return lines;
}

// The same through the 512-byte chunks, joining FS_PARTIAL pieces.
std::vector<std::string> read_chunked_lines(const std::string& path) {
    std::vector<std::string> lines;
    EXPECT_EQ(fio_open_read(path.c_str()), FS_OK);
    std::string line;
    for (;;) {
        unsigned char chunk[FIO_LINE_CHUNK];
        int length = -1;
        const int status = fio_read_line(chunk, FIO_LINE_CHUNK, &length);
        if (status == FS_PARTIAL) {
            line.append(reinterpret_cast<char*>(chunk), FIO_LINE_CHUNK);
            continue;
        }
        EXPECT_TRUE(status == FS_OK || status == FS_EOF) << status;
        line.append(reinterpret_cast<char*>(chunk), size_t(length));
        lines.push_back(line);
        line.clear();
        if (status != FS_OK) break;
    }
    fio_close();
    return lines;
}

int write_buffer(const std::string& path, const std::vector<std::string>& lines,
                 WriteOptions options = {}) {
    LineBuffer lb;
    for (const std::string& line : lines) lb.add(line);
    if (fio_open_write(path.c_str(), options) != FS_OK) return FS_ERROR;
    const int status = fio_write_lines(&lb.b);
    if (status != FS_OK) {
        fio_abandon();
        return status;
    }
    return fio_close();
}

// Every byte value but LF, with lone CRs and a CR before a CR LF.
std::string all_bytes_line(size_t length) {
    std::string text;
    for (size_t i = 0; text.size() < length; ++i) {
        const char c = char((i * 7 + 3) % 256);
        text += c == '\n' ? 'n' : c;
    }
    text.back() = 'z';  // a CR here would join the line end written after it
    return text;
}

class FileIo : public ::testing::Test {
protected:
    void SetUp() override { start_editor(); }
    TempDir dir{"io"};
};

TEST_F(FileIo, LinesAndLineEnds) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    };
    using namespace std::string_literals;
    const Case cases[] = {
        {"no line end", "abc", {"abc"}},
        {"CR LF", "abc\r\n", {"abc", ""}},
        {"lone CR is text", "a\rb\r\n", {"a\rb", ""}},
        {"LF LF", "a\n\n", {"a", "", ""}},
        {"empty file", "", {""}},
        {"CR CR LF", "x\r\r\ny", {"x\r", "y"}},
        {"CR at the end", "x\r", {"x\r"}},
        {"mixed ends", "one\ntwo\r\nthree", {"one", "two", "three"}},
        {"NUL and ^Z", "a\0b\r\n\x1a"s, {"a\0b"s, "\x1a"}},
        {"high bytes", "\x80\xff\xe9\r\n", {"\x80\xff\xe9", ""}},
    };
    for (const Case& c : cases) {
        write_host_file(dir.host_path("in"), c.bytes);
        EXPECT_EQ(read_long_lines(dir.path("in")), c.lines) << c.name;
        EXPECT_EQ(read_chunked_lines(dir.path("in")), c.lines) << c.name;
        EXPECT_EQ(read_view_lines(dir.path("in")), c.lines) << c.name;
    }
}

// Lines written back with CR LF give the file read, byte for byte, whatever
// the lengths and bytes of its lines.
TEST_F(FileIo, CrLfFilesRoundTripByteForByte) {
    const size_t lengths[] = {0, 1, 511, 512, 513, 1500, 65535, 65536, 70000, 5000000};
    std::string file;
    std::vector<std::string> lines;
    for (size_t length : lengths) {
        lines.push_back(length ? all_bytes_line(length) : "");
        file += lines.back() + "\r\n";
    }
    lines.push_back("no line end \x1a");
    file += lines.back();
    write_host_file(dir.host_path("in"), file);

    EXPECT_TRUE(read_long_lines(dir.path("in")) == lines);
    EXPECT_TRUE(read_chunked_lines(dir.path("in")) == lines);
    EXPECT_TRUE(read_view_lines(dir.path("in")) == lines);
    ASSERT_EQ(write_buffer(dir.path("out"), lines), FS_OK);
    EXPECT_TRUE(read_host_file(dir.host_path("out")) == file);
}

TEST_F(FileIo, LfFilesComeBackWithCrLfUnlessLfOnly) {
    const std::vector<std::string> lines = {"first", all_bytes_line(70000), "", "last"};
    std::string lf_file;
    std::string cr_lf_file;
    for (size_t i = 0; i < lines.size(); ++i) {
        const bool last = i + 1 == lines.size();
        lf_file += lines[i] + (last ? "" : "\n");
        cr_lf_file += lines[i] + (last ? "" : "\r\n");
    }
    write_host_file(dir.host_path("in"), lf_file);
    const std::vector<std::string> read = read_long_lines(dir.path("in"));
    EXPECT_TRUE(read == lines);

    ASSERT_EQ(write_buffer(dir.path("crlf"), read), FS_OK);
    EXPECT_TRUE(read_host_file(dir.host_path("crlf")) == cr_lf_file);
    ASSERT_EQ(write_buffer(dir.path("lf"), read, {.lf_only = true}), FS_OK);
    EXPECT_TRUE(read_host_file(dir.host_path("lf")) == lf_file);
}

// fio_read_line hands out 512 bytes at a time; a CR as the 512th byte is
// held back only as long as its follower decides it.
TEST_F(FileIo, ChunksOfFiveHundredTwelve) {
    struct Step {
        int status;
        std::string text;
    };
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<Step> steps;
    };
    const std::string a511(511, 'a');
    const std::string a512(512, 'a');
    const Case cases[] = {
        {"exactly 512 then LF", a512 + "\nb", {{FS_PARTIAL, a512}, {FS_OK, ""}, {FS_EOF, "b"}}},
        {"513", a512 + "c\r\n", {{FS_PARTIAL, a512}, {FS_OK, "c"}, {FS_EOF, ""}}},
        {"CR as 512th before text", a511 + "\rxy", {{FS_PARTIAL, a511 + "\r"}, {FS_EOF, "xy"}}},
        {"CR LF after 511", a511 + "\r\nz", {{FS_OK, a511}, {FS_EOF, "z"}}},
        {"CR CR as 512th and 513th",
         a511 + "\r\r\n",
         {{FS_PARTIAL, a511 + "\r"}, {FS_OK, ""}, {FS_EOF, ""}}},
    };
    for (const Case& c : cases) {
        write_host_file(dir.host_path("in"), c.bytes);
        ASSERT_EQ(fio_open_read(dir.path("in").c_str()), FS_OK);
        for (const Step& step : c.steps) {
            unsigned char chunk[FIO_LINE_CHUNK];
            int length = -1;
            const int status = fio_read_line(chunk, FIO_LINE_CHUNK, &length);
            EXPECT_EQ(status, step.status) << c.name;
            if (status == FS_PARTIAL) length = FIO_LINE_CHUNK;
            EXPECT_EQ(std::string(reinterpret_cast<char*>(chunk), size_t(length)), step.text)
                << c.name;
        }
        fio_close();
    }
}

// The reader fills 64 KiB blocks: a CR as the last byte of a block is a
// line end or text according to the first byte of the next block.
TEST_F(FileIo, CrAtTheBlockBoundary) {
    const std::string before(65535, 'b');
    struct Case {
        std::string tail;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"\r\nnext", {before, "next"}},
        {"\rnext", {before + "\rnext"}},
        {"\r\r\n", {before + "\r", ""}},
        {"\r", {before + "\r"}},
    };
    for (const Case& c : cases) {
        write_host_file(dir.host_path("in"), before + c.tail);
        EXPECT_TRUE(read_long_lines(dir.path("in")) == c.lines) << c.tail.size();
        EXPECT_TRUE(read_chunked_lines(dir.path("in")) == c.lines) << c.tail.size();
        EXPECT_TRUE(read_view_lines(dir.path("in")) == c.lines) << c.tail.size();
    }
}

TEST_F(FileIo, OpeningForReading) {
    echo_erase();
    EXPECT_EQ(fio_open_read(dir.path("missing").c_str()), FS_NOT_FOUND);
    EXPECT_EQ(fio_open_read("d:\\missing.txt"), FS_NOT_FOUND);
    EXPECT_EQ(echo_line(), "");
    // It exists but cannot be read as a file: never taken for a new file.
    std::filesystem::create_directory(dir.host_path("sub"));
    EXPECT_EQ(fio_open_read(dir.path("sub").c_str()), FS_ERROR);
    EXPECT_EQ(echo_line(), "File read error");
}

TEST_F(FileIo, ReadErrorIsReported) {
    // Reading a process's memory from address 0 fails at once.
    ASSERT_EQ(fio_open_read("c:\\proc\\self\\mem"), FS_OK);
    unsigned char* text = nullptr;
    int32_t length = 0;
    EXPECT_EQ(fio_read_long_line(&text, &length), FS_ERROR);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(echo_line(), "File read error");
    fio_close();
}

TEST_F(FileIo, ExistenceReadOnlyAndTime) {
    write_host_file(dir.host_path("f"), "x");
    EXPECT_TRUE(fio_exists(dir.path("F").c_str()));
    EXPECT_FALSE(fio_exists(dir.path("g").c_str()));
    EXPECT_FALSE(file_is_readonly(dir.path("f").c_str()));
    std::filesystem::permissions(dir.host_path("f"), std::filesystem::perms::owner_read);
    EXPECT_TRUE(file_is_readonly(dir.path("f").c_str()));
    EXPECT_FALSE(file_is_readonly(""));

    // Past 2038: the time is 64 bits wide.
    const struct timeval times[2] = {{4102444800, 0}, {4102444800, 0}};
    ASSERT_EQ(utimes(dir.host_path("f").c_str(), times), 0);
    FileStamp stamp{};
    file_mtime(dir.path("f").c_str(), &stamp);
    EXPECT_EQ(stamp.seconds, 4102444800);
    EXPECT_EQ(stamp.size, 1);
    file_mtime(dir.path("g").c_str(), &stamp);
    EXPECT_FALSE(stamp_is_set(stamp));
}

TEST_F(FileIo, WritingEmptyBufferAndSingleLines) {
    ASSERT_EQ(write_buffer(dir.path("empty"), {}), FS_OK);
    EXPECT_EQ(read_host_file(dir.host_path("empty")), "");

    ASSERT_EQ(fio_open_write(dir.path("list").c_str(), {}), FS_OK);
    EXPECT_EQ(fio_write_line(" one ", 5), FS_OK);
    EXPECT_EQ(fio_write_line("", 0), FS_OK);
    // Nothing is there until the close puts the file in place.
    EXPECT_FALSE(std::filesystem::exists(dir.host_path("list")));
    EXPECT_EQ(fio_close(), FS_OK);
    EXPECT_EQ(read_host_file(dir.host_path("list")), " one \r\n\r\n");
}

TEST_F(FileIo, WritingClearsTouchedMarksOnlyWhenAsked) {
    LineBuffer lb;
    lb.add("a");
    lb.add("b");
    for (Line* lp = first_line(&lb.b); lp != lb.b.header; lp = lp->next) lp->flags |= LINE_TOUCHED;
    ASSERT_EQ(fio_open_write(dir.path("t").c_str(), {}), FS_OK);
    ASSERT_EQ(fio_write_lines(&lb.b), FS_OK);
    fio_close();
    EXPECT_TRUE(first_line(&lb.b)->flags & LINE_TOUCHED);

    ASSERT_EQ(fio_open_write(dir.path("t").c_str(), {.clear_touched = true}), FS_OK);
    ASSERT_EQ(fio_write_lines(&lb.b), FS_OK);
    fio_close();
    for (Line* lp = first_line(&lb.b); lp != lb.b.header; lp = lp->next)
        EXPECT_FALSE(lp->flags & LINE_TOUCHED);
}

TEST_F(FileIo, OpeningForWritingFails) {
    EXPECT_EQ(fio_open_write("d:\\other-drive.txt", {}), FS_ERROR);
    EXPECT_EQ(echo_line(), "Cannot open file for writing");
    std::filesystem::create_directory(dir.host_path("sub"));
    echo_erase();
    EXPECT_EQ(fio_open_write(dir.path("sub").c_str(), {}), FS_ERROR);
    EXPECT_EQ(echo_line(), "Cannot open file for writing");
    EXPECT_TRUE(std::filesystem::is_directory(dir.host_path("sub")));
}

// A write that cannot finish (the disk is full, or the file may not grow)
// says so and leaves the old file as it was, in both places it can fail:
// while the lines are written, and at the close that flushes the rest.
TEST_F(FileIo, FailedWriteKeepsTheOldFile) {
    write_host_file(dir.host_path("old"), "old text\r\n");
    auto body = [this] {
        limit_file_size(1024);
        std::string result;
        for (size_t length : {size_t(3000), size_t(200000)}) {
            echo_erase();
            const int status = write_buffer(dir.path("old"), {std::string(length, 'n')});
            result += std::to_string(status) + "|" + echo_line() + ";";
        }
        return result;
    };
    // The small write fails only at the close, which reports nothing itself.
    EXPECT_EQ(run_in_child(body).output, "3|;3|Write I/O error;");
    EXPECT_EQ(read_host_file(dir.host_path("old")), "old text\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.host), {}), 1);
}

}  // namespace
