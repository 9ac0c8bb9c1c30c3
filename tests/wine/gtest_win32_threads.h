// Included before everything in GoogleTest and its users in the Windows
// tree: Debian's mingw with the win32 thread model has no std::mutex or
// std::condition_variable, which GoogleTest needs for its own locking. These
// two stand in for them on Windows' slim locks; they serve the tests only,
// never the programs.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <condition_variable>
#include <mutex>

#ifndef _GLIBCXX_HAS_GTHREADS
namespace std {

class mutex {
public:
    mutex() = default;
    mutex(const mutex&) = delete;
    mutex& operator=(const mutex&) = delete;
    void lock() { AcquireSRWLockExclusive(&lock_); }
    bool try_lock() { return TryAcquireSRWLockExclusive(&lock_) != 0; }
    void unlock() { ReleaseSRWLockExclusive(&lock_); }

private:
    friend class condition_variable;
    SRWLOCK lock_ = SRWLOCK_INIT;
};

class condition_variable {
public:
    condition_variable() = default;
    condition_variable(const condition_variable&) = delete;
    condition_variable& operator=(const condition_variable&) = delete;
    void notify_one() { WakeConditionVariable(&condition_); }
    void notify_all() { WakeAllConditionVariable(&condition_); }
    void wait(unique_lock<mutex>& held) {
        SleepConditionVariableSRW(&condition_, &held.mutex()->lock_, INFINITE, 0);
    }
    template <typename Predicate>
    void wait(unique_lock<mutex>& held, Predicate ready) {
        while (!ready()) wait(held);
    }

private:
    CONDITION_VARIABLE condition_ = CONDITION_VARIABLE_INIT;
};

}  // namespace std
#endif
