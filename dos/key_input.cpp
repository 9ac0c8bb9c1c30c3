// Input and timing: the one-key look-ahead first, then the bytes already
// read from the terminal, then the terminal itself (the core has already
// looked in kbdinput). A wait sleeps in one poll on the terminal and on the
// pipe the signal handlers write to, so a resize, a hang-up or a key ends it
// at once and nothing spins; each wake-up reads all the bytes waiting.
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <ctime>

#include "core/command/dispatch.h"
#include "core/display/front_end.h"
#include "core/display/redisplay.h"
#include "core/display/terminal.h"
#include "dos/dos_tty.h"
#include "dos/term_output.h"

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;

constexpr int WAIT_FOR_ECHO_MS = 2000;
constexpr int HALF_SECOND_MS = 500;

int lookahead = -1;  // a key read by front_typeahead or front_wait, returned next

// Bytes read from the terminal, not yet decoded.
unsigned char pending[512];
int pending_count = 0;

int terminal_fd() {
    return dos_tty.in_fd;
}

void act_on_stop_signal() {
    if (stop_signal != 0) end_after_stop_signal(stop_signal);
}

// read_terminal_key's answer when a resize queued a command instead of a key.
constexpr int KEYS_QUEUED = -2;

// The terminal changed size: the front end still knows the whole picture,
// so it shows it again at once; the core redraws everything on its next
// redisplay. When the rows the editor can use changed, the core lays its
// windows out again through redraw-display, queued as a command as the
// window build does for a new window size. True when it was queued.
bool note_resize() {
    resize_pending = 0;
    screen_garbled = true;
    screen_repaint();
    if (dos_rows_for(term_output.term_rows) == screen_rows) return false;
    queue_command_name("redraw-display");
    return true;
}

// Reads what the terminal has. A terminal that reports itself readable and
// gives nothing (end of file, an error) is gone.
void read_terminal() {
    const int room = int(sizeof pending) - pending_count;
    if (room <= 0) return;
    ssize_t n;
    do n = read(terminal_fd(), pending + pending_count, size_t(room));
    while (n < 0 && errno == EINTR);
    if (n <= 0) {
        if (n == 0 || errno != EAGAIN) stop_signal = SIGHUP;
        return;
    }
    pending_count += int(n);
}

// Sleeps until input arrives, a signal handler wakes us or timeout_ms passes
// (negative: no limit); then reads what came.
void wait_and_read(int timeout_ms) {
    pollfd fds[2] = {{terminal_fd(), POLLIN, 0}, {wake_pipe_fd(), POLLIN, 0}};
    const int ready = poll(fds, wake_pipe_fd() >= 0 ? 2 : 1, timeout_ms);
    if (ready <= 0) return;
    if (fds[1].revents != 0) drain_wake_pipe();
    if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0) read_terminal();
}

void take_pending(int length) {
    pending_count -= length;
    for (int i = 0; i < pending_count; ++i) pending[i] = pending[i + length];
}

// Whole milliseconds to the deadline, rounded up: a wait never ends early.
int left_ms(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<Milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? int(left) : 0;
}

// An ESC with more bytes behind it in the same read: a terminal sends a key
// typed with Alt that way, so the whole key that follows becomes that key
// with META, as the window build's Alt keys are. A key string still cut
// short leaves the ESC on its own, as before.
int with_escape() {
    const KeyRead next = key_decode(dos_tty.keys, pending, pending_count, false);
    if (next.length == 0 || next.key < 0) return KEY_ESC;
    take_pending(next.length);
    return next.key | KEY_META;
}

// One key from the terminal, or -1 when timeout_ms (negative: none) passes
// first, or KEYS_QUEUED when a resize put a command on kbdinput. Other
// resizes and keys without a code are taken in and waited past.
int read_terminal_key(int timeout_ms) {
    // The clock is read only when a wait begins: a key already read, or
    // one that ends the first wait, costs no look at it.
    Clock::time_point deadline{};
    bool timing = false;
    bool looked = false;  // the terminal was asked at least once
    for (;;) {
        if (suspend_pending != 0) suspend_editor();
        // A resize goes before any key typed after it.
        if (resize_pending != 0 && note_resize()) return KEYS_QUEUED;
        act_on_stop_signal();
        if (pending_count > 0) {
            KeyRead got = key_decode(dos_tty.keys, pending, pending_count, false);
            if (got.length == 0) {
                // The start of a key string: the rest comes at once from a
                // terminal, or never when a lone ESC was typed.
                const auto escape_end = Clock::now() + Milliseconds(dos_tty.escape_delay_ms);
                const int before = pending_count;
                while (pending_count == before && stop_signal == 0 && resize_pending == 0 &&
                       suspend_pending == 0) {
                    const int wait = left_ms(escape_end);
                    if (wait == 0) break;
                    wait_and_read(wait);
                }
                if (pending_count != before || stop_signal != 0 || resize_pending != 0 ||
                    suspend_pending != 0)
                    continue;
                got = key_decode(dos_tty.keys, pending, pending_count, true);
            }
            take_pending(got.length);
            if (got.key == KEY_ESC && pending_count > 0) return with_escape();
            if (got.key >= 0) return got.key;
            continue;
        }
        int wait = timeout_ms;
        if (timeout_ms > 0 && !timing) {
            deadline = Clock::now() + Milliseconds(timeout_ms);
            timing = true;
        } else if (timing) {
            wait = left_ms(deadline);
        }
        if (wait == 0 && looked) return -1;
        looked = true;
        wait_and_read(wait);
    }
}

}  // namespace

KeyCode front_getkey() {
    if (lookahead >= 0) {
        const auto key = static_cast<KeyCode>(lookahead);
        lookahead = -1;
        return key;
    }
    if (!dos_tty.open) {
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
        KeyCode queued;
        if (got == KEYS_QUEUED && kbd_dequeue(&queued)) return queued;
        if (got == KEYS_QUEUED || idle_hook == nullptr) continue;
        idle_hook();
        screen_show();
    }
    return static_cast<KeyCode>(got);
}

bool front_typeahead() {
    if (lookahead >= 0) return true;
    if (!dos_tty.open) return false;
    // Only a hint for the redisplay: bytes already read, a resize, or the
    // terminal's own answer, which is cheaper than a read when nothing came.
    if (pending_count == 0 && !terminal_resized() && stop_signal == 0 && suspend_pending == 0) {
        pollfd input{terminal_fd(), POLLIN, 0};
        if (poll(&input, 1, 0) <= 0) return false;
    }
    const int got = read_terminal_key(0);
    lookahead = got >= 0 ? got : -1;
    return got >= 0 || got == KEYS_QUEUED;
}

bool front_wait() {
    if (lookahead >= 0) return false;
    if (!dos_tty.open) return true;
    screen_show();
    const int got = read_terminal_key(WAIT_FOR_ECHO_MS);
    lookahead = got >= 0 ? got : -1;
    return got == -1;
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
