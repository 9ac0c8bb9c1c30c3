// The open files of this host layer, by handle number.
#include "posix/host_handles.h"

#include "core/files/handle_table.h"

namespace {

HandleTable<HostHandle> handles;

}  // namespace

HostHandle* host_new_handle(int* handle) {
    HostHandle fresh{};
    fresh.fd = -1;
    return handles.take(handle, fresh);
}

HostHandle* host_handle(int handle, bool writing) {
    return handles.find(handle, writing);
}

void host_free_handle(HostHandle* slot) {
    slot->used = false;
}
