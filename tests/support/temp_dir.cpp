/*
 * Supports tests that touch real files. TempDir makes a scratch directory with mkdtemp, keeps its
 * path both as the host sees it and in the editor's drive-letter form, and removes the tree on
 * destruction. The file helpers read, write, stat and re-date host files. The typing helpers queue
 * a command's keys and a reply, with blanks quoted by C-q, then may run until idle. run_in_child
 * forks and passes the body's text back through a pipe. It suits limits such as file size and
 * dropped root that must not touch the test process.
 */
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/command/echo.h"
#include "tests/support/harness.h"

TempDir::TempDir(const char* tag) {
    char pattern[64];
    // The tag must keep the pattern within 64 bytes. If snprintf truncates it, the trailing XXXXXX
    // is lost, mkdtemp fails and the run aborts.
    std::snprintf(pattern, sizeof pattern, "/tmp/morvax-%s-XXXXXX", tag);
    if (!mkdtemp(pattern)) {
        std::perror("mkdtemp");  // no test can run without its directory
        std::abort();
    }
    host = pattern;
    editor = "c:" + host;
    // Converts to the editor's form: /tmp/morvax-t-AbC123 becomes c:\tmp\morvax-t-abc123.
    for (char& c : editor) {
        if (c == '/') c = '\\';
        if (c >= 'A' && c <= 'Z') c = char(c + 32);
    }
}

TempDir::~TempDir() {
    remove_host_tree(host);
}

void remove_host_tree(const std::string& host_path) {
    std::error_code ignored;
    std::filesystem::remove_all(host_path, ignored);
}

void write_host_file(const std::string& host_path, const std::string& bytes) {
    std::ofstream(host_path, std::ios::binary) << bytes;
}

std::string read_host_file(const std::string& host_path) {
    std::ifstream in(host_path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool host_file_exists(const std::string& host_path) {
    struct stat st {};
    return stat(host_path.c_str(), &st) == 0;
}

FileStamp host_file_time(const std::string& host_path) {
    struct stat st {};
    if (stat(host_path.c_str(), &st) != 0) return FileStamp{};
    return FileStamp{st.st_mtim.tv_sec, int32_t(st.st_mtim.tv_nsec), st.st_size,
                     uint64_t(st.st_dev), uint64_t(st.st_ino)};
}

void touch_later(const std::string& host_path) {
    // The static step grows by 60 seconds per call across the whole run, so the second call moves
    // a file 120 seconds past its current time.
    static time_t step = 0;
    step += 60;
    struct stat st {};
    ASSERT_EQ(stat(host_path.c_str(), &st), 0) << host_path;
    const struct timespec times[2] = {{st.st_mtime + step, 0}, {st.st_mtime + step, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, host_path.c_str(), times, 0), 0) << host_path;
}

void type_reply(const std::string& text) {
    for (char c : text) {
        // Each blank is preceded by C-q, so the reply "a b" types a, C-q, space, b, then RET.
        if (c == ' ') type_keys("C-q");
        type_text(std::string(1, c));
    }
    type_keys("RET");
}

void queue_file_command(const std::string& keys, const std::string& reply) {
    prompt_preset_enabled = false;
    type_keys(keys);
    type_reply(reply);
}

void file_command(const std::string& keys, const std::string& reply) {
    queue_file_command(keys, reply);
    run_until_idle();
}

void named_file_command(const std::string& command, const std::string& reply) {
    prompt_preset_enabled = false;
    type_command(command);
    type_reply(reply);
    run_until_idle();
}

void visit_file(const std::string& path) {
    file_command("C-x C-f", path);
}

ChildResult run_in_child(const std::function<std::string()>& body) {
    ChildResult result;
    int fds[2];
    if (pipe(fds) != 0) {
        result.output = "pipe failed";
        return result;
    }
    const pid_t pid = fork();
    // In the child, the read end is closed, body runs and its text goes out in one write. _exit
    // skips the atexit handlers and stream flushing inherited from the parent.
    if (pid == 0) {
        close(fds[0]);
        const std::string text = body();
        [[maybe_unused]] ssize_t n = write(fds[1], text.data(), text.size());
        _exit(0);
    }
    // The parent closes its write end first; while it held that end open, read would never see end
    // of file.
    close(fds[1]);
    char part[256];
    ssize_t n;
    while ((n = read(fds[0], part, sizeof part)) > 0) result.output.append(part, size_t(n));
    close(fds[0]);
    int wstatus = 0;
    // A failed fork or wait leaves status at -1, with whatever output was read.
    if (pid < 0 || waitpid(pid, &wstatus, 0) != pid) return result;
    // A signal maps above 100: SIGKILL, number 9, gives 109.
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 100 + WTERMSIG(wstatus);
    return result;
}

bool limit_file_size(long bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{rlim_t(bytes), rlim_t(bytes)};
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

bool drop_root() {
    // The group is changed before the user, because once it runs as 65534 the process can no
    // longer change its group.
    return getuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0);
}

std::string log_list_entries(const std::string& list) {
    std::string entries;
    for (size_t at = 0; at < list.size();) {
        size_t end = list.find('\n', at);
        end = end == std::string::npos ? list.size() : end + 1;
        // Lines starting with '=' are dropped. Each kept line keeps its newline, and a last line
        // without one is kept as it stands.
        if (list[at] != '=') entries += list.substr(at, end - at);
        at = end;
    }
    return entries;
}
