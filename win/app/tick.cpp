// The 130 ms tick: the clock in the title every 11th tick, the mouse's
// scroll step and, after about 6.4 s without keys, the incremental logs of
// changed buffers, with echo-line messages kept aside so that a prompt in
// progress is not disturbed.
#include <cstring>

#include "core/command/dispatch.h"
#include "core/command/echo.h"
#include "core/display/front_end.h"
#include "core/files/file_names.h"
#include "win/app/front.h"
#include "win/input/mouse_input.h"
#include "win/view/title_text.h"

namespace {

constexpr int SLOW_TICK = 10;  // every 11th tick, about 1.4 s
constexpr int IDLE_LIMIT = 48;

bool autosave_busy = false;

// The logs are written between commands only: never inside a command, a
// prompt or a question, whose state they could disturb.
void idle_logs() {
    if (++front.idle_ticks <= IDLE_LIMIT) return;
    front.idle_ticks = IDLE_LIMIT + 1;
    if (in_prompt || !awaiting_command || autosave_busy || !idle_hook) return;
    autosave_busy = true;
    idle_hook();
    autosave_busy = false;
    front.idle_ticks = 0;
}

}  // namespace

void update_clock() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    format_clock(now.wHour, now.wMinute, front.clock, sizeof front.clock);
}

void update_title() {
    if (!front.window) return;
    char title[512];
    format_title(IsIconic(front.window), cwd_text, front.clock, title, sizeof title);
    if (std::strcmp(title, front.title) == 0) return;
    std::strcpy(front.title, title);
    wchar_t wide[512];
    if (MultiByteToWideChar(CP_OEMCP, 0, title, -1, wide, 512) > 0)
        SetWindowTextW(front.window, wide);
}

void tick() {
    timer_context = true;
    if (++front.tick_count > SLOW_TICK) {
        update_clock();
        update_title();
        front.tick_count = 0;
    }
    mouse_tick(GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SHIFT) < 0);
    idle_logs();
    timer_context = false;
}
