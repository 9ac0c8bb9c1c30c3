// Reading, writing and listing through the host file interface, as the
// core does it; shared by the tests of both builds' host layers.
#pragma once

#include <string>

#include "core/files/host.h"

// Everything the interface reads from a file, or "<n>" for a failed open.
inline std::string read_through_host(const std::string& name) {
    const int handle = host_open_read(name.c_str());
    if (handle < 0) return "<" + std::to_string(handle) + ">";
    std::string text;
    char chunk[7];  // small, so that a file takes several reads
    long got = 0;
    while ((got = host_read(handle, chunk, sizeof chunk)) > 0) text.append(chunk, got);
    host_close(handle);
    return got < 0 ? text + "<read error>" : text;
}

inline bool write_through_host(const std::string& name, const std::string& text) {
    const int handle = host_begin_write(name.c_str());
    if (handle < 0) return false;
    if (host_write(handle, text.data(), static_cast<long>(text.size())) !=
        static_cast<long>(text.size())) {
        host_abandon_write(handle);
        return false;
    }
    return host_commit_write(handle);
}

// A listing callback that gathers the names into a std::string, comma-separated.
inline void collect_name(const char* name, void* context) {
    auto* names = static_cast<std::string*>(context);
    if (!names->empty()) *names += ",";
    *names += name;
}
