// Frees the editor's state when the tests end, so the leak checker reports
// only memory that a command really lost.
#include <gtest/gtest.h>

#include "tests/support/harness.h"

namespace {

class EditorEnvironment : public ::testing::Environment {
public:
    void TearDown() override { editor_reset(); }
};

const auto* registered = ::testing::AddGlobalTestEnvironment(new EditorEnvironment);

}  // namespace
