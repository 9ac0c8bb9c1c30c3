// The program's heap. Every allocation of the core goes through these four
// calls: the terminal build answers them with the standard heap
// (memory_dos.cpp), the window build with its guarded pool (win/memory),
// chosen when the program is linked.
#pragma once

#include <cstddef>

// n bytes, contents undefined (never rely on them); null when memory ran out.
// The caller reports a failure ("Can't get N bytes.").
void* mem_alloc(size_t n);
// count x size bytes, all zero; null when memory ran out or the product
// does not fit a size_t.
void* mem_calloc(size_t count, size_t size);
// The block p (null: none) moved to one of n bytes, its first bytes kept;
// null when memory ran out, and then p is untouched and still the caller's.
void* mem_realloc(void* p, size_t n);
// Gives back a block of the calls above. The window build checks the block
// first and, when it finds it damaged, already given back or null, says so
// and keeps it.
void mem_free(void* p);
// Gives back the block p when there is one: for holders that may hold none.
inline void mem_release(void* p) {
    if (p) mem_free(p);
}
