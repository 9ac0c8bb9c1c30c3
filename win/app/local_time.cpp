// The local time the alarms are checked against, in a file of its own so
// that the tests under Wine can link another clock in its place.
#include <windows.h>

#include "win/core/run_host.h"

LocalTime run_host_local_time() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {int16_t(now.wYear), int16_t(now.wMonth - 1), int16_t(now.wDay),
            int16_t(now.wHour), int16_t(now.wMinute),    int16_t(now.wSecond)};
}
