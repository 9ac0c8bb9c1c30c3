// The random-key driver: long seeded key streams through the core, with
// every invariant checked after every command.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "tests/support/harness.h"
#include "tests/support/key_stream.h"

namespace {

int keys_per_seed() {
    const char* env = std::getenv("MORVAX_RANDOM_KEYS");
    return env ? std::atoi(env) : 20000;
}

void run_seed(unsigned seed) {
    start_editor("first line\n\tsecond line with a tab\n\nfourth");
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> weight(0, key_sequence_weight_total() - 1);
    char why[128];
    int keys = 0;
    while (keys < keys_per_seed()) {
        std::vector<KeyCode> sequence = pick_key_sequence(weight(rng));
        keys += int(sequence.size());
        ASSERT_TRUE(run_checked(sequence, why, sizeof why))
            << "seed " << seed << " after " << keys << " keys: " << why;
    }
}

}  // namespace

TEST(RandomKeys, Seed1) { run_seed(1); }
TEST(RandomKeys, Seed2) { run_seed(2); }
TEST(RandomKeys, Seed3) { run_seed(3); }
TEST(RandomKeys, Seed4) { run_seed(4); }
