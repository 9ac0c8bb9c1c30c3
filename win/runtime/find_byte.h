// A byte search sixteen bytes at a time (SSE2, which every x86-64 has).
#pragma once

#include <cstddef>

// The first byte equal to (unsigned char)c among the n at s, or null; reads
// none past them.
const void* find_byte(const void* s, int c, size_t n);
