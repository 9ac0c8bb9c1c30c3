// libFuzzer target: each pair of input bytes picks one of the random-key
// driver's key sequences; every invariant is checked after every command.
// Built with clang and -DMORVAX_FUZZ=ON; run build/tests/key_fuzzer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/command/main_loop.h"
#include "tests/support/harness.h"
#include "tests/support/key_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    start_editor("first line\n\tsecond line with a tab\n\nfourth");
    const int total = key_sequence_weight_total();
    char why[128];
    for (size_t i = 0; i + 1 < size && i < 8000 && exit_request == 0; i += 2) {
        const int r = ((data[i] << 8) | data[i + 1]) % total;
        if (!run_checked(pick_key_sequence(r), why, sizeof why)) {
            std::fprintf(stderr, "invariant broken after %zu bytes: %s\n", i + 2, why);
            std::abort();
        }
    }
    return 0;
}
