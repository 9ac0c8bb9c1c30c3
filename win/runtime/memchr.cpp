// The program's memchr. The core finds each line end of a file it reads
// with memchr, once a line; the C run time's under Wine looks at one byte
// at a time, which made reading a large file a third slower than this.
#include <cstddef>

#include "win/runtime/find_byte.h"

extern "C" void* memchr(const void* s, int c, size_t n) {
    return const_cast<void*>(find_byte(s, c, n));
}
