// The program's C++ allocations go to the guarded heap as well; the C run
// time keeps its own (its file streams and start-up tables never come here).
#include <new>

#include "core/base/memory.h"

void* operator new(std::size_t n) {
    for (;;) {
        if (void* p = mem_alloc(n)) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return mem_alloc(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return mem_alloc(n);
}

// Deleting null does nothing, as the language says; mem_free would report it.
void operator delete(void* p) noexcept {
    if (p) mem_free(p);
}
void operator delete[](void* p) noexcept {
    if (p) mem_free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    if (p) mem_free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    if (p) mem_free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    if (p) mem_free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    if (p) mem_free(p);
}
