// The random-key driver's file mode: a scratch directory of small files
// (CR LF lines, read-only, in a subdirectory, a blank in the name, no dot, a
// dotted directory, an empty file), key sequences that visit, insert, save,
// write, revert, list and kill them, and the checks that the editor writes
// nothing outside the directory and nothing that no buffer held.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/base/command.h"
#include "tests/support/key_stream.h"
#include "tests/support/temp_dir.h"

// What a file looked like at the last check.
struct SoakFileState {
    ino_t inode = 0;
    off_t size = 0;
    int64_t mtime_ns = 0;
    int64_t ctime_ns = 0;
    std::string bytes;
};

struct FileSoak {
    TempDir dir{"filesoak"};
    std::string saved_cwd;
    std::string saved_home;
    bool had_home = false;
    std::vector<KeyChoice> choices;  // {D} stands for the directory's editor name
    int weight_total = 0;
    std::map<std::string, std::string> originals;  // relative host path -> bytes
    std::map<std::string, SoakFileState> files;    // as the last check saw them
    // Every content each editor name has held, for backups made by renaming.
    std::map<std::string, std::set<std::string>> history;
    // Entries of the directories around the scratch directory at the start.
    std::set<std::string> outside;
    int rewrites = 0;
    // What the idle writer put in each log, by editor name.
    std::map<std::string, std::set<std::string>> idle_logs;

    // Makes the files, points HOME at a directory inside, and moves the
    // process into the directory (so that relative names land there).
    FileSoak();
    // Back to the old directory and HOME.
    ~FileSoak();
    FileSoak(const FileSoak&) = delete;
    FileSoak& operator=(const FileSoak&) = delete;
};

// One step: keys to type, or a change made beside the editor (the idle-time
// log write, another program touching or rewriting a file).
struct SoakStep {
    std::string label;  // the choice, for the failure report
    std::vector<KeyCode> keys;
};

// The idle writer, run through the key wait's hook (run_checked's pauses),
// notes what it put in each log, which the checks then accept.
void record_idle_writes(FileSoak& soak);

// The step the weighted value r (below soak.weight_total) selects; steps
// that act beside the editor are carried out here and type no keys.
SoakStep pick_soak_step(FileSoak& soak, int r);
// After a command: nothing created outside the directory, the process still
// inside it, no temporary file left, and every file that changed holds what
// a buffer that could have written it holds (or a backup of an earlier
// content, or the list of logs). False with the reason in why.
bool check_soak_files(FileSoak& soak, char* why, size_t size);
