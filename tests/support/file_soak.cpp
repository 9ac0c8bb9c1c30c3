#include "tests/support/file_soak.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/files/file_io.h"
#include "core/display/front_end.h"
#include "core/files/idle_logs.h"
#include "core/files/inc_log.h"
#include "core/files/log_runs.h"
#include "core/files/save.h"
#include "core/text/records.h"
#include "tests/support/mem_term.h"

namespace {

// The files each seed starts with, by host path inside the directory.
struct StartFile {
    const char* path;
    const char* bytes;
};
const StartFile start_files[] = {
    {"plain.txt", "alpha\nbeta\n\tgamma"},
    {"crlf.txt", "one\r\ntwo\r\n\r\nthree\r\n"},
    {"readonly.txt", "do not change\r\n"},
    {"sub/nested.c", "int main() {\n    return 0;\n}\n"},
    {"with space.txt", "a name with a blank\r\n"},
    {"readme", "no dot in this name"},
    {"my.dir/notes", "a dot in the directory\r\nabove\r\n"},
    {"empty.txt", ""},
    {"old.bak", "a backup already\r\n"},
};
const char* const start_dirs[] = {"sub", "my.dir", "home"};

// Sequences that work on the files; {D} is the directory's editor name.
// A reply starts with C-u, which empties the pre-typed directory or name,
// unless it is meant to be added to it.
const KeyChoice file_choices[] = {
    // Visiting: each kind of file, a new one, a directory, relative names,
    // completion, the other window, empty and aborted replies.
    {"C-x C-f C-u|{D}\\plain.txt|RET", 6},
    {"C-x C-f C-u|{D}\\crlf.txt|RET", 5},
    {"C-x C-f C-u|{D}\\readonly.txt|RET", 4},
    {"C-x C-f C-u|{D}\\sub\\nested.c|RET", 4},
    {"C-x C-f C-u|{D}\\with space.txt|RET", 4},
    {"C-x C-f C-u|{D}\\readme|RET", 3},
    {"C-x C-f C-u|{D}\\my.dir\\notes|RET", 3},
    {"C-x C-f C-u|{D}\\empty.txt|RET", 3},
    {"C-x C-f C-u|{D}\\old.bak|RET", 2},
    {"C-x C-f C-u|{D}\\fresh.txt|RET", 3},
    {"C-x C-f C-u|{D}\\sub|RET", 1},
    {"C-x C-f|plain.txt|RET", 3},
    {"C-x C-f|cr|TAB RET", 2},
    {"C-x 4 C-f C-u|{D}\\crlf.txt|RET", 2},
    {"C-x 4 f C-u|{D}\\sub\\nested.c|RET", 2},
    {"C-x C-f C-g", 1},
    {"C-x C-f C-u RET", 1},
    // Inserting files at dot.
    {"C-x i C-u|{D}\\crlf.txt|RET", 3},
    {"C-x i C-u|{D}\\with space.txt|RET", 2},
    {"C-x i C-u|{D}\\missing.txt|RET", 1},
    {"C-x i C-u|{D}\\sub|RET", 1},
    {"C-x i|readme|RET", 1},
    {"C-x i C-u|{D}\\empty.txt|RET", 1},
    // Saving, and writing to new and existing names, a directory, a
    // directory that is not there.
    {"C-x C-s", 8},
    {"C-x s", 3},
    {"C-x C-w C-u|{D}\\out.txt|RET", 3},
    {"C-x C-w C-u|{D}\\sub\\out.c|RET", 2},
    {"C-x C-w C-u|{D}\\new file.txt|RET", 2},
    {"C-x C-w C-u|{D}\\crlf.txt|RET", 2},
    {"C-x C-w C-u|{D}\\readonly.txt|RET", 1},
    {"C-x C-w C-u|{D}\\my.dir\\notes|RET", 1},
    {"C-x C-w C-u|{D}\\sub|RET", 1},
    {"C-x C-w C-u|{D}\\nodir\\x.txt|RET", 1},
    {"C-x C-w RET", 1},
    {"C-x C-w|2|RET", 1},
    {"C-x C-w C-g", 1},
    // Reading a file again, read-only, from its log.
    {"ESC x|reread-file|RET RET", 3},
    {"ESC x|view-file|RET|crlf.txt|RET", 1},
    {"ESC x|view-file|RET C-u|{D}\\plain.txt|RET", 1},
    {"ESC x|revert-to-incremental|RET RET", 2},
    {"ESC x|revert-to-incremental|RET C-u|{D}\\plain.txt|RET", 1},
    // Beside the editor: the idle-time log write, another program.
    {"{idle}", 4},
    {"{touch}plain.txt", 1},
    {"{touch}crlf.txt", 1},
    {"{rewrite}plain.txt", 1},
    {"{rewrite}sub/nested.c", 1},
    // Options.
    {"ESC x|make-backup-files|RET", 1},
    {"ESC x|toggle-just-write-newline|RET", 1},
    {"ESC x|toggle-check-file-timestamp|RET", 1},
    {"ESC x|toggle-read-only|RET", 2},
    // Directory listings, a pattern, and the finds from them.
    {"C-x d C-u|{D}|RET", 3},
    {"C-x d C-u|{D}\\|RET", 1},
    {"C-x d C-u|{D}\\*.txt|RET", 2},
    {"C-x d C-u|{D}\\sub\\|RET", 1},
    {"C-x d C-u|{D}\\my.dir|RET", 1},
    {"C-x d RET", 1},
    {"C-x d C-g", 1},
    {"e", 2},
    {"f", 2},
    {"v", 2},
    {"n", 3},
    {"p", 1},
    {"n f", 2},
    {"n n e", 1},
    {"ESC f ESC f v", 1},
    // The buffer list and its keys, killing buffers.
    {"C-x C-b C-x o", 2},
    {"C-x o n s", 1},
    {"C-x o n n k", 1},
    {"C-x o n n u", 1},
    {"s", 1},
    {"k", 1},
    {"u", 1},
    {"C-x k RET", 2},
    {"C-x k|plain.txt|RET", 1},
    {"C-x k C-g", 1},
    {"C-x b|crlf.txt|RET", 2},
    // Replies to whatever question is open.
    {"y", 4},
    {"n", 3},
    {"|yes|RET", 3},
    {"|no|RET", 3},
};

std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c + 32);
    return text;
}

std::string editor_name(const FileSoak& soak, const std::string& relative) {
    std::string name = soak.dir.editor + "\\" + relative;
    for (char& c : name)
        if (c == '/') c = '\\';
    return lower(name);
}

bool same_name(const char* a, const std::string& b) {
    return lower(a) == b;
}

// The bytes a save of the buffer writes now.
std::string saved_bytes(Buffer* bp) {
    const bool lf_only = lf_only_for_c && (bp->flags & BUF_AUTO_CMODE);
    std::string out;
    for (const Line* lp = first_line(bp); lp != bp->header; lp = lp->next) {
        if (lp != first_line(bp)) out += lf_only ? "\n" : "\r\n";
        out.append(reinterpret_cast<const char*>(line_text(lp)), size_t(lp->used));
    }
    return out;
}

// The backup the editor makes of the file of that name.
std::string backup_of(const std::string& name) {
    char out[FILE_NAME_SIZE];
    backup_name(name.c_str(), out, sizeof out);
    return out;
}

// The list of logs: lines " file-name " each ended by CR LF, every name a
// file inside the directory.
bool is_log_list(const FileSoak& soak, const std::string& bytes) {
    if (bytes.empty()) return false;
    const std::string prefix = " " + soak.dir.editor + "\\";
    for (size_t start = 0; start < bytes.size();) {
        const size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) return false;
        const std::string line = lower(bytes.substr(start, end - start));
        start = end + 2;
        // "=run log": the run that holds the next line's log.
        const size_t blank = line.find(' ');
        if (line[0] == '=' && blank != std::string::npos &&
            line.compare(blank, prefix.size(), prefix) == 0)
            continue;
        if (line.compare(0, prefix.size(), prefix) != 0 || line.back() != ' ') return false;
    }
    return true;
}

// The empty files the editors sharing the home directory lock: the list's
// lock and a run's mark.
bool is_lock_file(const std::string& name, const std::string& bytes) {
    char lock[FILE_NAME_SIZE];
    home_file_name("morvax.lck", lock, sizeof lock);
    char mark[FILE_NAME_SIZE];
    home_file_name("morvax-", mark, sizeof mark);
    const std::string folded = lower(name);
    const bool is_mark = folded.compare(0, std::strlen(mark), mark) == 0 && folded.size() > 4 &&
                         folded.compare(folded.size() - 4, 4, ".run") == 0;
    return bytes.empty() && (same_name(lock, name) || is_mark);
}

bool is_temporary(const char* base) {
    return base[0] == '.' && std::strstr(base, ".~") != nullptr;
}

bool stat_state(const std::string& host, SoakFileState* state) {
    struct stat st {};
    if (lstat(host.c_str(), &st) != 0) return false;
    state->inode = st.st_ino;
    state->size = st.st_size;
    state->mtime_ns = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    state->ctime_ns = int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return true;
}

// Every ordinary file under the directory, by relative path; directories
// are walked, temporary files of the safe writer reported.
void scan(const std::string& host, const std::string& relative,
          std::map<std::string, SoakFileState>* out, std::string* temporary) {
    DIR* d = opendir(host.c_str());
    if (!d) return;
    while (const dirent* e = readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        const std::string rel = relative.empty() ? e->d_name : relative + "/" + e->d_name;
        const std::string path = host + "/" + e->d_name;
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            scan(path, rel, out, temporary);
        } else {
            if (is_temporary(e->d_name)) *temporary = rel;
            SoakFileState state;
            stat_state(path, &state);
            (*out)[rel] = state;
        }
    }
    closedir(d);
}

// The entries beside the directory that the editor could make by mistake:
// the root, and names in the parent that start with the directory's own.
std::set<std::string> outside_entries(const FileSoak& soak) {
    std::set<std::string> entries;
    const size_t slash = soak.dir.host.rfind('/');
    const std::string parent = soak.dir.host.substr(0, slash);
    const std::string base = lower(soak.dir.host.substr(slash + 1));
    const std::pair<std::string, std::string> places[] = {{"/", ""}, {parent, base}};
    for (const auto& [place, part] : places) {
        DIR* d = opendir(place.c_str());
        if (!d) continue;
        while (const dirent* e = readdir(d))
            if (lower(e->d_name).find(part) != std::string::npos)
                entries.insert(place + "/" + e->d_name);
        closedir(d);
    }
    entries.erase(soak.dir.host);
    return entries;
}

bool fail(char* why, size_t size, const char* what, const std::string& name) {
    std::snprintf(why, size, "%s: %s", what, name.c_str());
    return false;
}

// Why a file may hold these bytes now; false when nothing explains them.
bool justified(const FileSoak& soak, const std::string& name, const std::string& bytes,
               const std::string* before) {
    if (before && *before == bytes) return true;  // only touched
    // A log the idle writer wrote in the middle of a command holds the text
    // of that moment, which the writer's hook recorded.
    const auto logged = soak.idle_logs.find(name);
    if (logged != soak.idle_logs.end() && logged->second.count(bytes)) return true;
    for (Buffer* bp = buffer_list; bp; bp = bp->next) {
        if ((same_name(bp->file_name, name) || same_name(bp->log_name, name)) &&
            saved_bytes(bp) == bytes)
            return true;
    }
    for (const auto& [from, contents] : soak.history) {
        if (from != name && backup_of(from) == name && contents.count(bytes)) return true;
    }
    char list[FILE_NAME_SIZE];
    list_file_name(list, sizeof list);
    return (same_name(list, name) && is_log_list(soak, bytes)) || is_lock_file(name, bytes);
}

}  // namespace

FileSoak::FileSoak() {
    for (const char* d : start_dirs) mkdir(dir.host_path(d).c_str(), 0755);
    for (const StartFile& f : start_files) {
        write_host_file(dir.host_path(f.path), f.bytes);
        originals[f.path] = f.bytes;
        history[editor_name(*this, f.path)].insert(f.bytes);
    }
    chmod(dir.host_path("readonly.txt").c_str(), 0444);
    std::string unused;
    scan(dir.host, "", &files, &unused);
    for (auto& [rel, state] : files) state.bytes = originals[rel];
    outside = outside_entries(*this);

    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd)) saved_cwd = cwd;
    const char* home = std::getenv("HOME");
    had_home = home != nullptr;
    if (home) saved_home = home;
    setenv("HOME", dir.host_path("home").c_str(), 1);
    [[maybe_unused]] int changed = chdir(dir.host.c_str());

    for (const KeyChoice& c : key_choices()) {
        // Macros could replay a save after later edits within one command,
        // which the check after each command could not tell from a fault.
        if (c.keys.find("C-x (") != std::string::npos || c.keys.find("C-x e") != std::string::npos)
            continue;
        choices.push_back(c);
    }
    for (const KeyChoice& c : file_choices) choices.push_back(c);
    for (KeyChoice& c : choices) {
        for (size_t at; (at = c.keys.find("{D}")) != std::string::npos;)
            c.keys.replace(at, 3, dir.editor);
        weight_total += c.weight;
    }
}

FileSoak::~FileSoak() {
    if (!saved_cwd.empty()) {
        [[maybe_unused]] int back = chdir(saved_cwd.c_str());
    }
    if (had_home)
        setenv("HOME", saved_home.c_str(), 1);
    else
        unsetenv("HOME");
}

namespace {

FileSoak* idle_soak = nullptr;

// The core's idle hook, and a note of what each log it wrote holds.
void recording_idle_hook() {
    write_logs_when_idle();
    if (!idle_soak) return;
    for (Buffer* bp = buffer_list; bp; bp = bp->next)
        if (bp->log_name[0] && (bp->flags & BUF_LOGGED))
            idle_soak->idle_logs[lower(bp->log_name)].insert(saved_bytes(bp));
}

}  // namespace

void record_idle_writes(FileSoak& soak) {
    idle_soak = &soak;
    idle_hook = recording_idle_hook;
}

SoakStep pick_soak_step(FileSoak& soak, int r) {
    const KeyChoice* pick = &soak.choices.back();
    for (const KeyChoice& c : soak.choices) {
        if (r < c.weight) {
            pick = &c;
            break;
        }
        r -= c.weight;
    }
    SoakStep step{pick->keys, {}};
    const std::string& keys = pick->keys;
    if (keys == "{idle}") {
        write_incremental_logs();
    } else if (keys.rfind("{touch}", 0) == 0) {
        const std::string host = soak.dir.host_path(keys.substr(7));
        if (host_file_exists(host)) touch_later(host);
    } else if (keys.rfind("{rewrite}", 0) == 0) {
        // Another program's save: new bytes, a later time; known to the
        // checks as the file's content from now on.
        const std::string rel = keys.substr(9);
        const std::string host = soak.dir.host_path(rel);
        const std::string bytes = "rewritten " + std::to_string(++soak.rewrites) + "\r\nelsewhere";
        chmod(host.c_str(), 0644);
        write_host_file(host, bytes);
        touch_later(host);
        SoakFileState state;
        if (stat_state(host, &state)) {
            state.bytes = bytes;
            soak.files[rel] = state;
            soak.history[editor_name(soak, rel)].insert(bytes);
        }
    } else {
        step.keys = choice_keys(keys);
    }
    return step;
}

bool check_soak_files(FileSoak& soak, char* why, size_t size) {
    for (const std::string& entry : outside_entries(soak))
        if (!soak.outside.count(entry))
            return fail(why, size, "created outside the directory", entry);
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof cwd) ||
        std::strncmp(cwd, soak.dir.host.c_str(), soak.dir.host.size()) != 0)
        return fail(why, size, "the process left the directory", cwd);

    std::map<std::string, SoakFileState> now;
    std::string temporary;
    scan(soak.dir.host, "", &now, &temporary);
    if (!temporary.empty()) return fail(why, size, "temporary file left", temporary);
    for (auto& [rel, state] : now) {
        const auto old = soak.files.find(rel);
        const bool same = old != soak.files.end() && old->second.inode == state.inode &&
                          old->second.size == state.size &&
                          old->second.mtime_ns == state.mtime_ns &&
                          old->second.ctime_ns == state.ctime_ns;
        if (same) {
            state.bytes = old->second.bytes;
            continue;
        }
        state.bytes = read_host_file(soak.dir.host_path(rel));
        const std::string name = editor_name(soak, rel);
        if (!justified(soak, name, state.bytes,
                       old == soak.files.end() ? nullptr : &old->second.bytes)) {
            std::snprintf(why, size, "%s holds %zu bytes that no buffer could have written",
                          rel.c_str(), state.bytes.size());
            return false;
        }
        soak.history[name].insert(state.bytes);
    }
    // A file may go only as a log, the list of logs, or renamed to its backup.
    char list[FILE_NAME_SIZE];
    list_file_name(list, sizeof list);
    for (const auto& [rel, state] : soak.files) {
        if (now.count(rel)) continue;
        const std::string name = editor_name(soak, rel);
        if (name.find(".%%") != std::string::npos || same_name(list, name) ||
            is_lock_file(name, state.bytes))
            continue;
        bool backed_up = false;
        for (const auto& [other, other_state] : now)
            backed_up |=
                editor_name(soak, other) == backup_of(name) && other_state.bytes == state.bytes;
        if (!backed_up) return fail(why, size, "file removed", rel);
    }
    soak.files = std::move(now);
    return true;
}
