// The terminal build's heap: the standard one, unchanged.
#include <cstdlib>

#include "core/base/memory.h"

void* mem_alloc(size_t n) {
    return std::malloc(n ? n : 1);
}

void* mem_calloc(size_t count, size_t size) {
    return std::calloc(count ? count : 1, size ? size : 1);
}

void* mem_realloc(void* p, size_t n) {
    return std::realloc(p, n ? n : 1);
}

void mem_free(void* p) {
    std::free(p);
}
