// The small fixed table of open files that every host layer keeps: the
// editor reads or writes one file at a time, and a few more slots cover a
// read going on while a table is written. Slot is the host's own record;
// it has `used` and `writing` flags.
#pragma once

#include <array>
#include <cstddef>

template <typename Slot, size_t N = 8>
struct HandleTable {
    std::array<Slot, N> slots{};

    // A free slot set to `fresh` and marked used, with its handle number;
    // null when all are taken.
    Slot* take(int* handle, const Slot& fresh) {
        for (size_t i = 0; i < slots.size(); ++i) {
            if (slots[i].used) continue;
            slots[i] = fresh;
            slots[i].used = true;
            *handle = static_cast<int>(i);
            return &slots[i];
        }
        return nullptr;
    }

    // The slot of an open handle of the kind asked for, or null.
    Slot* find(int handle, bool writing) {
        if (handle < 0 || handle >= static_cast<int>(slots.size())) return nullptr;
        Slot* slot = &slots[static_cast<size_t>(handle)];
        return slot->used && slot->writing == writing ? slot : nullptr;
    }
};
