// Scaffolding for the tests that work on real files: a scratch directory
// named both ways, whole host files, the file prompts answered as a user
// types, and child processes that run under limits the test must not keep.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/text/file_stamp.h"

// A fresh directory /tmp/morvax-<tag>-XXXXXX, removed with everything in it
// when the record goes.
struct TempDir {
    std::string host;    // /tmp/morvax-<tag>-XXXXXX
    std::string editor;  // c:\tmp\morvax-<tag>-xxxxxx: lower case, backslashes

    explicit TempDir(const char* tag = "test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string host_path(const std::string& name) const { return host + "/" + name; }
    std::string path(const std::string& name) const { return editor + "\\" + name; }
};

// Removes the file or directory and everything in it; links are removed,
// never followed.
void remove_host_tree(const std::string& host_path);
void write_host_file(const std::string& host_path, const std::string& bytes);
std::string read_host_file(const std::string& host_path);  // "" when it cannot be read
bool host_file_exists(const std::string& host_path);
FileStamp host_file_time(const std::string& host_path);  // zeros when missing
// The lines " name " of a list of incremental logs, without the lines
// "=run log" that name the running editor holding each.
std::string log_list_entries(const std::string& list);
// Moves the file's time on, as another program's save would; each call
// further than the last, so that two saves in one second still differ.
void touch_later(const std::string& host_path);

// A reply typed as the user would, blanks quoted so that they are text,
// then RET.
void type_reply(const std::string& text);
// Queues a file command's keys and its reply; the pre-typed directory is
// left out so that the reply is the whole name.
void queue_file_command(const std::string& keys, const std::string& reply);
// The same, run at once.
void file_command(const std::string& keys, const std::string& reply);
// The same for a command run by its name.
void named_file_command(const std::string& command, const std::string& reply);
// Visits the file as C-x C-f does.
void visit_file(const std::string& path);

// What a child process left: its exit status (100 + the signal's number
// when a signal ended it) and the text its body returned.
struct ChildResult {
    int status = -1;
    std::string output;
};
// Runs body in a forked child, which hands body's text back and exits 0
// (unless body ends it first), and waits for it.
ChildResult run_in_child(const std::function<std::string()>& body);
// For a child: files may grow to `bytes` at most, and a write past that
// fails instead of raising SIGXFSZ. False when the limit could not be set.
bool limit_file_size(long bytes);
// For a child run as root: goes on as the unprivileged user 65534, so that
// permission bits apply. False when that failed.
bool drop_root();
