// Every way out gives the terminal back: fatal signals restore it and then
// take their default action; SIGHUP and SIGTERM are noted and handled
// between keys, where the editor's state is whole. A resize or a stop
// signal also writes a byte to a pipe that the key wait watches beside the
// terminal, so a signal coming just before the wait still ends it, without
// blocking signals around every wait.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "core/display/front_end.h"
#include "core/editor/main_loop.h"
#include "dos/dos_tty.h"

volatile std::sig_atomic_t stop_signal = 0;
volatile std::sig_atomic_t resize_pending = 0;
volatile std::sig_atomic_t suspend_pending = 0;

namespace {

int wake_pipe[2] = {-1, -1};

void wake_key_wait() {
    const int saved = errno;
    if (wake_pipe[1] >= 0) {
        const ssize_t n = write(wake_pipe[1], "!", 1);  // a full pipe wakes the wait already
        (void)n;
    }
    errno = saved;
}

void on_resize_signal(int) {
    resize_pending = 1;
    wake_key_wait();
}

void on_fatal_signal(int sig) {
    // While a child program owns the terminal, an interrupt typed there is
    // not for us: the editor ignores it as DOS does.
    if ((sig == SIGINT || sig == SIGQUIT) && !dos_tty.open) return;
    restore_terminal();
    std::signal(sig, SIG_DFL);
    std::raise(sig);  // delivered, with the default action, when we return
}

void on_stop_signal(int sig) {
    stop_signal = sig;
    wake_key_wait();
}

// A stop from outside (C-z itself is a key in raw mode): taken in the key
// wait, where the terminal can be given back first.
void on_suspend_signal(int) {
    suspend_pending = 1;
    wake_key_wait();
}

void catch_signal(int sig, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a pause must wake up
    sigaction(sig, &action, nullptr);
}

}  // namespace

void install_signal_handlers() {
    if (wake_pipe[0] < 0 && pipe2(wake_pipe, O_NONBLOCK | O_CLOEXEC) != 0) {
        wake_pipe[0] = wake_pipe[1] = -1;
    }
    for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGINT, SIGQUIT}) {
        catch_signal(sig, on_fatal_signal);
    }
    for (int sig : {SIGHUP, SIGTERM}) catch_signal(sig, on_stop_signal);
    catch_signal(SIGWINCH, on_resize_signal);
    // A shell without job control starts us with stops ignored: so be it.
    struct sigaction current {};
    sigaction(SIGTSTP, nullptr, &current);
    if (current.sa_handler != SIG_IGN) catch_signal(SIGTSTP, on_suspend_signal);
}

void suspend_editor() {
    suspend_pending = 0;
    if (!dos_tty.open) return;
    restore_terminal();
    std::signal(SIGTSTP, SIG_DFL);
    std::raise(SIGTSTP);  // stopped here until continued
    catch_signal(SIGTSTP, on_suspend_signal);
    front_open();  // the tty as the editor wants it, the screen drawn again
}

int wake_pipe_fd() {
    return wake_pipe[0];
}

void drain_wake_pipe() {
    char bytes[64];
    while (wake_pipe[0] >= 0 && read(wake_pipe[0], bytes, sizeof bytes) > 0) {
    }
}

void end_after_stop_signal(int sig) {
    // The terminal goes first; then the changed buffers are copied to their
    // logs, which stay for the next start as after a crash.
    restore_terminal();
    editor_emergency_stop();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
    std::exit(128 + sig);
}
