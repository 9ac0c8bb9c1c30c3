// The idle-time log writer: after each idle interval of the key wait the
// logs of changed buffers are written, whatever is going on; the echo line
// shows it only between commands, outside prompts, over nothing unseen.
#include "core/files/idle_logs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "core/display/front_end.h"
#include "core/files/inc_log.h"
#include "core/text/records.h"
#include "tests/support/harness.h"
#include "tests/support/mem_term.h"
#include "tests/support/temp_dir.h"

namespace {

// Types the keys at the terminal with an idle pause before the n-th of them
// (every one with n = 1).
void type_with_pause(const std::string& notation, int n) {
    int i = 0;
    for (KeyCode k : parse_keys(notation)) {
        ++i;
        mem_term::keyboard_type(k, n == 1 || i == n);
    }
}

class IdleLogs : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(mkdir(dir.host_path("home").c_str(), 0755), 0);
        setenv("HOME", dir.host_path("home").c_str(), 1);
        start_editor();
        write_host_file(dir.host_path("f.txt"), "text\r\n");
        visit_file(dir.path("f.txt"));
    }
    std::string log() const { return dir.host_path("f.%%t"); }
    TempDir dir{"idle"};
};

TEST_F(IdleLogs, TheKeyWaitIsTheOnlyCallerAndTheCoreSetsTheHook) {
    EXPECT_EQ(idle_hook, &write_logs_when_idle);
    EXPECT_EQ(IDLE_INTERVAL_MS, 6370);
}

// Each case: keys typed, with a pause of the idle interval before the
// key-th of them; what the echo line shows after them (for the
// prompt, while it still waited for its reply).
TEST_F(IdleLogs, WritesAlwaysAndTalksOnlyWhenTheEchoLineIsFree) {
    const struct {
        const char* what;
        const char* keys;
        int pause_before;
        const char* log_text;
        const char* echo;  // {log}: "Wrote " and the log's name
    } cases[] = {
        {"between commands", "a b", 2, "atext\r\n", "{log}"},
        {"over a message not seen yet", "a C-x = b", 4, "atext\r\n",
         "Char: t (0164)  point=1(16%) line=1  row=1  col=2"},
        {"inside a prompt", "a ESC x q", 4, "atext\r\n", "M-x q"},
        {"in the middle of a key sequence", "a C-x C-g", 3, "atext\r\n", "Quit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(log().c_str());
        current_buffer->log_name[0] = '\0';
        current_buffer->flags &= uint16_t(~BUF_LOGGED);
        type_keys("ESC <");
        type_keys("C-k C-k");
        type_text("text");
        type_keys("RET ESC < C-x C-s");
        run_until_idle();
        type_with_pause(c.keys, c.pause_before);
        run_until_idle();
        EXPECT_EQ(read_host_file(log()), c.log_text);
        std::string echo = c.echo;
        if (echo == "{log}") echo = "Wrote " + dir.path("f.%%t");
        // Only the prompt waits for more keys than were typed.
        EXPECT_EQ(c.keys == std::string("a ESC x q") ? echo_when_keys_ran_out() : echo_line(),
                  echo);
    }
}

// A log that cannot be written while the echo line is not free stays due,
// and its failure is shown at the first pause where it can be.
TEST_F(IdleLogs, AFailureKeptOffThePromptIsShownLater) {
    ASSERT_EQ(mkdir(log().c_str(), 0755), 0);  // the log's name is a directory
    write_host_file(dir.host_path("f.txt.%%"), "not a log");
    type_with_pause("a ESC x q", 4);
    run_until_idle();
    EXPECT_EQ(echo_when_keys_ran_out(), "M-x q");
    EXPECT_TRUE(current_buffer->flags & BUF_LOG_PENDING);
    // Before C-l the echo line shows "Quit", which no key has followed yet.
    type_with_pause("C-l C-f", 1);
    run_until_idle();
    EXPECT_EQ(echo_line(), "Unable to write " + dir.path("f.%%t"));
    EXPECT_FALSE(current_buffer->flags & BUF_LOG_PENDING);
    EXPECT_EQ(read_host_file(dir.host_path("f.txt.%%")), "not a log");
}

}  // namespace
