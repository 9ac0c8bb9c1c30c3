// Every test process gets a home directory of its own, so that startup
// files, recovery lists and logs of one test never meet another's or the
// user's; and the editor's state is freed at the end, so the leak checker
// reports only memory that a command really lost.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/harness.h"
#include "tests/support/temp_dir.h"

namespace {

class EditorEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        char pattern[] = "/tmp/morvax-home-XXXXXX";
        if (mkdtemp(pattern)) {
            home_ = pattern;
            setenv("HOME", pattern, 1);
        }
    }
    void TearDown() override {
        editor_reset();
        if (!home_.empty()) remove_host_tree(home_);
    }

private:
    std::string home_;
};

const auto* registered = ::testing::AddGlobalTestEnvironment(new EditorEnvironment);

}  // namespace
