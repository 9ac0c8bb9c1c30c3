// Starting programs on Win32 (win/app/run_host.cpp), run under Wine: a
// background command has no console window of its own (a shown one has) and
// ends only when its process does, polled without waiting; the command line
// reaches the program as given; the directory is the one asked for; a
// missing program is error 2.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "win/core/run_host.h"

namespace {

std::string program_dir() {
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string dir(path, n);
    return dir.substr(0, dir.rfind('\\') + 1);
}

// A directory of the test's own under the temporary directory.
std::string fresh_dir() {
    char base[MAX_PATH];
    GetTempPathA(MAX_PATH, base);
    const std::string dir = std::string(base) + "run-host-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(dir.c_str(), nullptr);
    return dir + "\\";
}

std::string read_file(const std::string& path) {
    FILE* in = std::fopen(path.c_str(), "r");
    if (!in) return "";
    std::string text;
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0) text.append(chunk, got);
    std::fclose(in);
    return text;
}

// What the probe wrote, once it has written it (up to 20 s).
std::string wait_for_probe(const std::string& dir) {
    for (int i = 0; i < 400; ++i) {
        const std::string text = read_file(dir + "probe.txt");
        if (!text.empty()) return text;
        Sleep(50);
    }
    return "";
}

void release(const std::string& dir) {
    FILE* f = std::fopen((dir + "release.txt").c_str(), "w");
    if (f) std::fclose(f);
}

const std::string PROBE = program_dir() + "console_probe.exe";

}  // namespace

TEST(RunHost, BackgroundCommandHasNoConsoleWindowAndIsPolledUntilItEnds) {
    const std::string dir = fresh_dir();
    const std::string line = "probe /c make all > td$shl.log";
    ASSERT_EQ(run_host_start(PROBE.c_str(), line.c_str(), dir.c_str(), RUN_BACKGROUND), 0);
    const std::string probe = wait_for_probe(dir);
    EXPECT_EQ(probe, "no console window\n" + line + "\n");
    // Still running: the poll answers at once.
    const DWORD before = GetTickCount();
    EXPECT_FALSE(run_host_background_done());
    EXPECT_LT(GetTickCount() - before, 500u);
    release(dir);
    bool done = false;
    for (int i = 0; i < 400 && !done; ++i) {
        done = run_host_background_done();
        if (!done) Sleep(50);
    }
    EXPECT_TRUE(done);
}

TEST(RunHost, ShownProgramGetsItsCommandLineVerbatim) {
    const std::string dir = fresh_dir();
    release(dir);
    const std::string line = "pelrin tea & \"biscuits\" at %TIME% > nul";
    ASSERT_EQ(run_host_start(PROBE.c_str(), line.c_str(), dir.c_str(), RUN_SHOWN), 0);
    const std::string probe = wait_for_probe(dir);
    EXPECT_EQ(probe.substr(probe.find('\n') + 1), line + "\n");
    EXPECT_EQ(probe.substr(0, probe.find('\n')), "console window");
}

TEST(RunHost, AMissingProgramIsErrorTwo) {
    const std::string dir = fresh_dir();
    const std::string missing = dir + "no-such-program.exe";
    EXPECT_EQ(run_host_start(missing.c_str(), "x", dir.c_str(), RUN_SHOWN), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(run_host_start(nullptr, "no-such-program-anywhere.exe", dir.c_str(), RUN_SHOWN),
              ERROR_FILE_NOT_FOUND);
}

TEST(RunHost, SystemDirectoryEndsInABackslash) {
    const std::string dir = run_host_system_directory();
    ASSERT_GT(dir.size(), 3u);
    EXPECT_EQ(dir[1], ':');
    EXPECT_EQ(dir.back(), '\\');
    EXPECT_NE(GetFileAttributesA((dir + "cmd.exe").c_str()), INVALID_FILE_ATTRIBUTES);
}
