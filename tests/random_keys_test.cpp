// The random-key driver: long seeded key streams through the core, with
// every invariant checked after every command.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "core/editor/main_loop.h"
#include "tests/support/file_soak.h"
#include "tests/support/harness.h"
#include "tests/support/key_stream.h"

namespace {

int keys_per_seed(int fallback = 20000) {
    const char* env = std::getenv("MORVAX_RANDOM_KEYS");
    return env ? std::atoi(env) : fallback;
}

// With MORVAX_RANDOM_TRACE set to a file name, a seed's picks are written
// there as the key fuzzer's input (a start-text byte, then two bytes a
// pick), so a failing seed can be replayed and shortened with the fuzzer's
// -minimize_crash. Each seed starts the file afresh.
std::FILE* open_trace() {
    const char* path = std::getenv("MORVAX_RANDOM_TRACE");
    return path ? std::fopen(path, "wb") : nullptr;
}

void run_seed(unsigned seed) {
    start_editor(start_text(seed).c_str());
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> weight(0, key_sequence_weight_total() - 1);
    std::FILE* trace = open_trace();
    if (trace) std::fputc(int(seed & 1), trace);  // the fuzzer's start-text byte
    char why[128];
    int keys = 0;
    while (keys < keys_per_seed()) {
        const int pick = weight(rng);
        if (trace) {
            std::fputc(pick >> 8, trace);
            std::fputc(pick & 0xff, trace);
            std::fflush(trace);
        }
        std::vector<KeyCode> sequence = pick_key_sequence(pick);
        keys += int(sequence.size());
        if (!run_checked(sequence, why, sizeof why)) {
            ADD_FAILURE() << "seed " << seed << " after " << keys << " keys: " << why;
            break;
        }
    }
    if (trace) std::fclose(trace);
}

// The file mode: the seed works in a scratch directory of its own, and
// after every command nothing may have been written outside it nor any file
// hold what no buffer held. A failure names the last steps taken.
void run_file_seed(unsigned seed, int keys_wanted) {
    FileSoak soak;
    start_editor(start_text(seed).c_str());
    record_idle_writes(soak);
    const int pause_every = 5 + int(seed % 7);  // idle pauses mixed into the keys
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> weight(0, soak.weight_total - 1);
    const ExtraCheck files = [&soak](char* why, size_t size) {
        return check_soak_files(soak, why, size);
    };
    std::deque<std::string> recent;
    char why[256];
    int keys = 0;
    bool ok = true;
    while (ok && keys < keys_wanted && exit_request == EXIT_NONE) {
        const SoakStep step = pick_soak_step(soak, weight(rng));
        recent.push_back(step.label);
        if (recent.size() > 40) recent.pop_front();
        keys += int(step.keys.size()) + 1;
        ok = step.keys.empty() ? files(why, sizeof why)
                               : run_checked(step.keys, why, sizeof why, files, pause_every);
    }
    if (ok && exit_request != EXIT_NONE) {
        std::snprintf(why, sizeof why, "a command ended the program");
        ok = false;
    }
    if (!ok) {
        std::string steps;
        for (const std::string& s : recent) steps += "  " + s + "\n";
        ADD_FAILURE() << "file seed " << seed << " after " << keys << " keys: " << why
                      << "\nlast steps:\n"
                      << steps;
    }
    editor_reset();  // before the directory goes
}

// MORVAX_RANDOM_SEEDS=FIRST-LAST (or one number) runs those seeds as well;
// long soak runs use it, the default build leaves it unset.
bool seed_range(unsigned* first, unsigned* last) {
    const char* env = std::getenv("MORVAX_RANDOM_SEEDS");
    if (!env) return false;
    const int n = std::sscanf(env, "%u-%u", first, last);
    if (n == 1) *last = *first;
    return n >= 1 && *first <= *last;
}

}  // namespace

TEST(RandomKeys, Seed1) {
    run_seed(1);
}
TEST(RandomKeys, Seed2) {
    run_seed(2);
}
TEST(RandomKeys, Seed3) {
    run_seed(3);
}
TEST(RandomKeys, Seed4) {
    run_seed(4);
}

TEST(RandomKeys, FileCommands) {
    for (unsigned seed = 1; seed <= 4; ++seed) run_file_seed(seed, keys_per_seed(2000));
}

TEST(RandomKeys, SeedsFromEnvironment) {
    unsigned first = 0, last = 0;
    if (!seed_range(&first, &last)) GTEST_SKIP() << "MORVAX_RANDOM_SEEDS is not set";
    for (unsigned seed = first; seed <= last; ++seed) {
        // Named before it runs, so a sanitizer report can be traced to its seed.
        std::fprintf(stderr, "random keys: seed %u\n", seed);
        run_seed(seed);  // a failing seed is reported and the next one runs
    }
}

// The same seeds in the file mode; MORVAX_RANDOM_KEYS keys each (1,500
// when it is unset).
TEST(RandomKeys, FileSeedsFromEnvironment) {
    unsigned first = 0, last = 0;
    if (!seed_range(&first, &last)) GTEST_SKIP() << "MORVAX_RANDOM_SEEDS is not set";
    for (unsigned seed = first; seed <= last; ++seed) {
        std::fprintf(stderr, "random file keys: seed %u\n", seed);
        run_file_seed(seed, keys_per_seed(1500));
    }
}
