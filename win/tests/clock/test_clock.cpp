// The clock of morvax_clock.exe, the program the end-to-end tests run when
// an alarm must fall due: the time is read from the file that
// MORVAX_TEST_CLOCK names ("month day hour minute", month 1-12), so a test
// sets the minute instead of waiting for it. Without the file, the real time.
#include <windows.h>

#include <cstdio>

#include "win/core/run_host.h"

LocalTime run_host_local_time() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    LocalTime t{int16_t(now.wYear), int16_t(now.wMonth - 1), int16_t(now.wDay),
                int16_t(now.wHour), int16_t(now.wMinute),    int16_t(now.wSecond)};
    char name[MAX_PATH];
    const DWORD n = GetEnvironmentVariableA("MORVAX_TEST_CLOCK", name, sizeof name);
    if (n == 0 || n >= sizeof name) return t;
    FILE* file = std::fopen(name, "r");
    if (!file) return t;
    int month, day, hour, minute;
    if (std::fscanf(file, "%d %d %d %d", &month, &day, &hour, &minute) == 4) {
        t.month = int16_t(month - 1);
        t.day = int16_t(day);
        t.hour = int16_t(hour);
        t.minute = int16_t(minute);
    }
    std::fclose(file);
    return t;
}
