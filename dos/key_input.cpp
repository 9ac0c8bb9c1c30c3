// Input and timing: the one-key look-ahead first, then the terminal (the
// core has already looked in kbdinput). Waits block in ppoll with the wake-up signals let in,
// so a resize, a hang-up or a key ends them at once and nothing spins.
#include <poll.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <ctime>

#include "core/display/redisplay.h"
#include "core/display/front_end.h"
#include "core/display/terminal.h"
#include "dos/curses_screen.h"

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;

constexpr int WAIT_FOR_ECHO_MS = 2000;
constexpr int HALF_SECOND_MS = 500;

int lookahead = -1;  // a key read by front_typeahead or front_wait, returned next

sigset_t wake_signals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGWINCH);
    sigaddset(&set, SIGHUP);
    sigaddset(&set, SIGTERM);
    return set;
}

void act_on_stop_signal() {
    if (stop_signal != 0) end_after_stop_signal(stop_signal);
}

// The terminal changed size: the front end still knows the whole picture,
// so it shows it again at once; the core redraws everything on its next
// redisplay. curses reports the same resize later as a key: by then the
// picture is already drawn at the size it reports.
void note_resize(bool repaint) {
    resize_pending = 0;
    screen_garbled = true;
    if (repaint) screen_repaint();
}

// A hung-up terminal also reports itself readable, yet gives no bytes: only
// bytes really waiting are worth reading before giving up on it.
bool bytes_waiting(int fd) {
    int count = 0;
    return ioctl(fd, FIONREAD, &count) == 0 && count > 0;
}

// Sleeps until input arrives, a wake-up signal comes or timeout_ms passes
// (negative: no limit). `open_mask` is the mask to wait under.
void wait_for_input(int timeout_ms, const sigset_t* open_mask) {
    pollfd input{fileno(curses_screen.in), POLLIN, 0};
    timespec limit{timeout_ms / 1000, (timeout_ms % 1000) * 1000000L};
    const int ready = ppoll(&input, 1, timeout_ms >= 0 ? &limit : nullptr, open_mask);
    if (ready > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 &&
        !bytes_waiting(input.fd)) {
        stop_signal = SIGHUP;  // the terminal is gone
    }
}

// One key from the terminal, or -1 when timeout_ms (negative: none) passes
// first. Resizes and keys without a code are taken in and waited past.
int read_terminal_key(int timeout_ms) {
    const auto deadline = Clock::now() + Milliseconds(timeout_ms);
    const sigset_t blocked = wake_signals();
    for (;;) {
        // A resize goes before any key typed after it.
        if (resize_pending != 0) note_resize(true);
        wint_t value = 0;
        const int status = stop_signal != 0 ? ERR : wget_wch(curses_screen.pad, &value);
        if (status == ERR) {
            // Signals are held from here to the wait, which lets them in
            // again, so none can slip between the look and the sleep.
            sigset_t open_mask;
            sigprocmask(SIG_BLOCK, &blocked, &open_mask);
            int wait_ms = -1;
            if (timeout_ms >= 0) {
                const auto left = std::chrono::duration_cast<Milliseconds>(deadline - Clock::now());
                wait_ms = static_cast<int>(left.count());
            }
            if (stop_signal == 0 && resize_pending == 0 && (timeout_ms < 0 || wait_ms > 0)) {
                wait_for_input(wait_ms, &open_mask);
            }
            sigprocmask(SIG_SETMASK, &open_mask, nullptr);
            act_on_stop_signal();
            if (resize_pending != 0) continue;
            if (timeout_ms >= 0 && Clock::now() >= deadline) return -1;
            continue;
        }
        if (status == KEY_CODE_YES && value == KEY_RESIZE) {
            note_resize(screen_size_changed());
            continue;
        }
        const int key = decode_input(curses_screen.keys, status, value);
        if (key >= 0) return key;
    }
}

}  // namespace

KeyCode front_getkey() {
    if (lookahead >= 0) {
        const auto key = static_cast<KeyCode>(lookahead);
        lookahead = -1;
        return key;
    }
    if (!curses_screen.open) {
        // Given back behind the core's back (never opened, or a signal):
        // take it again as a fresh open would.
        term_close();
        term_open();
    }
    screen_show();
    // Every idle interval without a key the core may write its logs; the
    // interval starts afresh after each call, so typing postpones it.
    int got;
    while ((got = read_terminal_key(IDLE_INTERVAL_MS)) < 0) {
        if (idle_hook == nullptr) continue;
        idle_hook();
        screen_show();
    }
    return static_cast<KeyCode>(got);
}

bool front_typeahead() {
    if (lookahead >= 0) return true;
    if (!curses_screen.open) return false;
    // Only a hint for the redisplay: ask the terminal itself first, which is
    // far cheaper than a read through curses when nothing was typed and the
    // size is as curses last saw it.
    pollfd input{fileno(curses_screen.in), POLLIN, 0};
    if (!terminal_resized() && poll(&input, 1, 0) <= 0) return false;
    lookahead = read_terminal_key(0);
    return lookahead >= 0;
}

bool front_wait() {
    if (lookahead >= 0) return false;
    if (!curses_screen.open) return true;
    screen_show();
    lookahead = read_terminal_key(WAIT_FOR_ECHO_MS);
    return lookahead < 0;
}

void front_pause(int n) {
    screen_show();
    timespec until;
    clock_gettime(CLOCK_MONOTONIC, &until);
    const long total_ms = static_cast<long>(n > 0 ? n : 0) * HALF_SECOND_MS;
    until.tv_sec += total_ms / 1000;
    until.tv_nsec += (total_ms % 1000) * 1000000L;
    if (until.tv_nsec >= 1000000000L) {
        until.tv_sec += 1;
        until.tv_nsec -= 1000000000L;
    }
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
        act_on_stop_signal();
    }
}
