// Locks between editors: one holder at a time, the lock going with its
// process however that ends, and never a link followed to make its file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "core/files/host.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(HostLock, OneHolderAtATime) {
    TempDir dir("lock");
    const std::string name = dir.path("morvax.lck");
    const int first = host_lock(name.c_str(), 0);
    ASSERT_GE(first, 0);
    EXPECT_TRUE(host_file_exists(dir.host_path("morvax.lck")));
    // Another holder, even in this process, waits in vain.
    EXPECT_EQ(host_lock(name.c_str(), 0), HOST_BUSY);
    EXPECT_EQ(host_lock(name.c_str(), 50), HOST_BUSY);
    host_unlock(first, false);
    EXPECT_TRUE(host_file_exists(dir.host_path("morvax.lck")));
    const int second = host_lock(name.c_str(), 0);
    ASSERT_GE(second, 0);
    host_unlock(second, true);
    EXPECT_FALSE(host_file_exists(dir.host_path("morvax.lck")));
}

// A process that holds the lock and is killed lets it go; one that holds
// it a moment is waited for.
TEST(HostLock, GoesWithItsProcess) {
    TempDir dir("lock");
    const std::string name = dir.path("run.run");
    for (const bool killed : {true, false}) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const char held = host_lock(name.c_str(), 0) >= 0 ? 'y' : 'n';
            if (write(ready[1], &held, 1) != 1) _exit(1);
            if (killed) pause();
            usleep(200'000);
            _exit(0);
        }
        char held = 0;
        ASSERT_EQ(read(ready[0], &held, 1), 1);
        ASSERT_EQ(held, 'y');
        EXPECT_EQ(host_lock(name.c_str(), 0), HOST_BUSY);
        if (killed) kill(child, SIGKILL);
        const int lock = host_lock(name.c_str(), 5000);
        EXPECT_GE(lock, 0) << (killed ? "killed" : "ended");
        host_unlock(lock, false);
        waitpid(child, nullptr, 0);
        close(ready[0]);
        close(ready[1]);
    }
}

TEST(HostLock, NeverThroughALinkNorOnADirectory) {
    TempDir dir("lock");
    ASSERT_EQ(symlink(dir.host_path("elsewhere").c_str(), dir.host_path("morvax.lck").c_str()), 0);
    EXPECT_EQ(host_lock(dir.path("morvax.lck").c_str(), 0), HOST_ERROR);
    EXPECT_FALSE(host_file_exists(dir.host_path("elsewhere")));
    ASSERT_EQ(mkdir(dir.host_path("sub").c_str(), 0755), 0);
    EXPECT_EQ(host_lock(dir.path("sub").c_str(), 0), HOST_ERROR);
}

}  // namespace
