// The invariants of the text store and the windows, checked after every
// command by the tests and the random-key driver.
#pragma once

#include <cstddef>

// True when every invariant holds; otherwise false with the first broken
// one described in why (size bytes).
bool sanity_check(char* why, size_t size);
