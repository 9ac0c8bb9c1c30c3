// libFuzzer target: the first input byte picks the start text, each pair of
// bytes after it one of the random-key driver's key sequences; every
// invariant is checked after every command. Built with clang and
// -DMORVAX_FUZZ=ON; run build/tests/key_fuzzer. -max_len bounds the input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/editor/main_loop.h"
#include "tests/support/harness.h"
#include "tests/support/key_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // An odd first byte picks the longer start text.
    start_editor(start_text(data[0]).c_str());
    const int total = key_sequence_weight_total();
    char why[128];
    for (size_t i = 1; i + 1 < size && exit_request == EXIT_NONE; i += 2) {
        const int r = ((data[i] << 8) | data[i + 1]) % total;
        if (!run_checked(pick_key_sequence(r), why, sizeof why)) {
            std::fprintf(stderr, "invariant broken after %zu bytes: %s\n", i + 2, why);
            std::abort();
        }
    }
    return 0;
}
