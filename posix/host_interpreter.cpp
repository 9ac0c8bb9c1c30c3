// Starting the command interpreter on the host: fork and exec with the
// terminal handed over, a close-on-exec pipe telling the parent when the
// exec failed.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "core/command/interpreter.h"
#include "posix/host_paths.h"

namespace {

void set_disposition(int sig, void (*handler)(int), struct sigaction* old) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, old);
}

// Runs in the child between fork and exec: only async-signal-safe calls.
[[noreturn]] void become_interpreter(const char* path, int tty, int report) {
    if (tty >= 0) {
        set_disposition(SIGTTOU, SIG_IGN, nullptr);
        setpgid(0, 0);
        tcsetpgrp(tty, getpid());
    }
    for (int sig = 1; sig < NSIG; ++sig) set_disposition(sig, SIG_DFL, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    char arg0[] = "COMMAND.COM";
    char* argv[] = {arg0, nullptr};
    execv(path, argv);
    int error = errno;
    ssize_t written = write(report, &error, sizeof error);
    (void)written;
    _exit(127);
}

// Gives the terminal back to the editor's process group.
void take_terminal(int tty) {
    struct sigaction old {};
    set_disposition(SIGTTOU, SIG_IGN, &old);
    tcsetpgrp(tty, getpgrp());
    sigaction(SIGTTOU, &old, nullptr);
}

}  // namespace

int host_run_interpreter(const char* name) {
    char path[PATH_MAX];
    if (!editor_to_host_path(name, path, sizeof path)) return INTERPRETER_NOT_STARTED;
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return INTERPRETER_NOT_STARTED;
    // The terminal is handed over only when the editor holds it.
    const int tty =
        isatty(STDIN_FILENO) && tcgetpgrp(STDIN_FILENO) == getpgrp() ? STDIN_FILENO : -1;

    struct sigaction old_int {};
    struct sigaction old_quit {};
    set_disposition(SIGINT, SIG_IGN, &old_int);
    set_disposition(SIGQUIT, SIG_IGN, &old_quit);
    pid_t child = fork();
    if (child == 0) become_interpreter(path, tty, report[1]);
    close(report[1]);
    int result = INTERPRETER_NOT_STARTED;
    if (child > 0) {
        if (tty >= 0) {
            setpgid(child, child);  // also done by the child: whichever comes first
            // The child may already hold the terminal; asking from the background
            // would stop the editor.
            struct sigaction old {};
            set_disposition(SIGTTOU, SIG_IGN, &old);
            tcsetpgrp(tty, child);
            sigaction(SIGTTOU, &old, nullptr);
        }
        int error = 0;
        ssize_t got;
        do got = read(report[0], &error, sizeof error);
        while (got < 0 && errno == EINTR);
        int status = 0;
        for (;;) {
            pid_t done = waitpid(child, &status, WUNTRACED);
            if (done < 0 && errno != EINTR) break;
            if (done < 0) continue;
            // DOS cannot suspend a program: a stopped interpreter goes on.
            if (WIFSTOPPED(status)) {
                kill(child, SIGCONT);
                continue;
            }
            break;
        }
        if (tty >= 0) take_terminal(tty);
        if (got == 0) result = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    close(report[0]);
    sigaction(SIGINT, &old_int, nullptr);
    sigaction(SIGQUIT, &old_quit, nullptr);
    return result;
}
