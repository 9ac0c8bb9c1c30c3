// The program's system blocks: moveable global memory, locked for its whole
// life. The handle is kept just before the address handed out, which is
// rounded up to a multiple of 16.
#include <windows.h>

#include <cstdint>
#include <cstring>

#include "win/memory/system_blocks.h"

namespace {

constexpr size_t ROOM = sizeof(HGLOBAL) + 15;  // the handle and the rounding

}  // namespace

void* system_block_alloc(size_t bytes) {
    if (bytes > SIZE_MAX - ROOM) return nullptr;
    HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE, bytes + ROOM);
    if (!handle) return nullptr;
    auto* base = static_cast<unsigned char*>(GlobalLock(handle));
    if (!base) {
        GlobalFree(handle);
        return nullptr;
    }
    const uintptr_t at =
        (reinterpret_cast<uintptr_t>(base) + sizeof(HGLOBAL) + 15) & ~uintptr_t(15);
    auto* block = reinterpret_cast<unsigned char*>(at);
    std::memcpy(block - sizeof(HGLOBAL), &handle, sizeof handle);
    return block;
}

void system_block_free(void* block) {
    if (!block) return;
    HGLOBAL handle;
    std::memcpy(&handle, static_cast<unsigned char*>(block) - sizeof handle, sizeof handle);
    GlobalUnlock(handle);
    GlobalFree(handle);
}
