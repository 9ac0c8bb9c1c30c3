// Locks between processes: flock on a file of their own, which the kernel
// lets go when the process ends, however it ends.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>

#include "core/files/host.h"
#include "posix/host_paths.h"

namespace {

// A slot with fd -1 is free; the path is kept so that host_unlock can remove the file.
struct HeldLock {
    int fd = -1;
    char path[PATH_MAX];
};

// A lock's handle is its index here, so at most eight locks are held at once.
HeldLock held[8];

void pause_briefly() {
    // The 10 ms step matches the "waited += 10" count in host_lock.
    const timespec step{0, 10'000'000};
    nanosleep(&step, nullptr);
}

}  // namespace

// The slot's fd is set only once flock succeeds, so every failed attempt leaves the slot free.
int host_lock(const char* name, int wait_ms) {
    int slot = 0;
    while (slot < int(sizeof held / sizeof held[0]) && held[slot].fd >= 0) ++slot;
    if (slot == int(sizeof held / sizeof held[0])) return HOST_ERROR;
    HeldLock& lock = held[slot];
    if (!editor_to_host_path(name, lock.path, sizeof lock.path)) return HOST_ERROR;
    // O_NOFOLLOW refuses a link in place of the file, and the fstat check below rejects anything
    // not a regular file.
    const int fd = open(lock.path, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) return HOST_ERROR;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return HOST_ERROR;
    }
    // With wait_ms 50 there are six tries, at waited 0 to 50, before HOST_BUSY; with 0 there is
    // just one. EINTR counts as busy and is retried.
    for (int waited = 0;; waited += 10) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) break;
        if (errno != EWOULDBLOCK && errno != EINTR) {
            close(fd);
            return HOST_ERROR;
        }
        if (waited >= wait_ms) {
            close(fd);
            return HOST_BUSY;
        }
        pause_briefly();
    }
    lock.fd = fd;
    return slot;
}

// A handle out of range or already free is ignored. The file is unlinked before the close, while
// the lock is still held.
void host_unlock(int lock, bool remove) {
    if (lock < 0 || lock >= int(sizeof held / sizeof held[0]) || held[lock].fd < 0) return;
    if (remove) unlink(held[lock].path);
    close(held[lock].fd);
    held[lock].fd = -1;
}
