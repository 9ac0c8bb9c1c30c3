// The native tests' system blocks: the C heap, counted, with a way to make
// the system run out.
#pragma once

namespace test_system_blocks {

int live();  // blocks taken and not returned
// The next `n` requests succeed and the ones after fail; -1: none fails.
void fail_after(int n);

}  // namespace test_system_blocks
