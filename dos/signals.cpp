// Every way out gives the terminal back: fatal signals restore it and then
// take their default action; SIGHUP and SIGTERM are noted and handled
// between keys, where the editor's state is whole.
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "core/editor/main_loop.h"
#include "dos/curses_screen.h"

volatile std::sig_atomic_t stop_signal = 0;
volatile std::sig_atomic_t resize_pending = 0;

namespace {

struct sigaction curses_winch {};  // curses' own resize handler, called after ours

void on_resize_signal(int sig) {
    resize_pending = 1;
    if (curses_winch.sa_handler != SIG_DFL && curses_winch.sa_handler != SIG_IGN)
        curses_winch.sa_handler(sig);
}

void on_fatal_signal(int sig) {
    // While a child program owns the terminal, an interrupt typed there is
    // not for us: the editor ignores it as DOS does.
    if ((sig == SIGINT || sig == SIGQUIT) && !curses_screen.open) return;
    restore_terminal();
    std::signal(sig, SIG_DFL);
    std::raise(sig);  // delivered, with the default action, when we return
}

void on_stop_signal(int sig) {
    stop_signal = sig;
}

void catch_signal(int sig, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: the key wait must wake up
    sigaction(sig, &action, nullptr);
}

}  // namespace

void install_signal_handlers() {
    for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGINT, SIGQUIT}) {
        catch_signal(sig, on_fatal_signal);
    }
    for (int sig : {SIGHUP, SIGTERM}) catch_signal(sig, on_stop_signal);
    // Chained in front of the handler curses installed, once.
    struct sigaction current {};
    sigaction(SIGWINCH, nullptr, &current);
    if (current.sa_handler != on_resize_signal) {
        curses_winch = current;
        catch_signal(SIGWINCH, on_resize_signal);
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
