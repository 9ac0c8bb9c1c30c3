/*
 * Keeps the running tally of checks and failures, pumps window messages until the queue goes
 * quiet, and reads the editor's key queue back as text.
 */
#include "win/tests/wine/front_check.h"

#include <cstdio>

#include "core/base/key_codes.h"
#include "core/display/terminal.h"
#include "win/app/front.h"

CheckCounts check_counts = {0, 0};

void check(bool ok, const std::string& what) {
    ++check_counts.checks;
    if (!ok) {
        ++check_counts.failures;
        std::printf("FAIL: %s\n", what.c_str());
    }
}

void pump(int quiet_ms) {
    DWORD last = GetTickCount();
    MSG message;
    while (GetTickCount() - last < DWORD(quiet_ms)) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            // Timer messages do not restart the quiet period, or a repeating timer would keep this
            // loop running forever.
            if (message.message != WM_TIMER) last = GetTickCount();
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(5);
    }
}

std::string drain_text() {
    std::string out;
    KeyCode key;
    while (kbd_dequeue(&key)) out += key == KEY_MENU_COMMAND ? '|' : char(key);
    return out;
}
