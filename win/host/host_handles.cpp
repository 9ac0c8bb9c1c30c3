// A small fixed table of open files: the editor reads or writes one file at a
// time, and a few more cover a read going on while a table is written.
#include "win/host/host_handles.h"

#include <array>

namespace {

std::array<HostHandle, 8> handles{};

}  // namespace

HostHandle* host_new_handle(int* handle) {
    for (size_t i = 0; i < handles.size(); ++i) {
        if (handles[i].used) continue;
        handles[i] = HostHandle{};
        handles[i].used = true;
        handles[i].file = INVALID_HANDLE_VALUE;
        *handle = static_cast<int>(i);
        return &handles[i];
    }
    return nullptr;
}

HostHandle* host_handle(int handle, bool writing) {
    if (handle < 0 || handle >= static_cast<int>(handles.size())) return nullptr;
    HostHandle* slot = &handles[static_cast<size_t>(handle)];
    return slot->used && slot->writing == writing ? slot : nullptr;
}

void host_free_handle(HostHandle* slot) {
    slot->used = false;
}
