// CPU per typed character in a large buffer against a small one, through the
// real key path and redisplay on the in-memory terminal, with two windows on
// the buffer. Nothing a keystroke does may walk the buffer, so the two
// figures should stay close.
#include <benchmark/benchmark.h>

#include <string>

#include "core/editor/main_loop.h"
#include "core/display/terminal.h"
#include "core/text/records.h"
#include "tests/support/harness.h"

namespace {

void open_buffer(int lines) {
    std::string text;
    text.reserve(size_t(lines) * 24);
    for (int i = 1; i <= lines; ++i) {
        text += "line ";
        text += std::to_string(i);
        text += " of the buffer";
        if (i < lines) text += '\n';
    }
    start_editor(text.c_str());
    type_keys("C-x 2");
    type_command("goto-line");
    type_text(std::to_string(lines / 2));
    type_keys("RET C-e");
    run_until_idle();
}

void BM_TypeInMiddle(benchmark::State& state) {
    open_buffer(int(state.range(0)));
    for (auto _ : state) {
        // A character and its deletion keep the line the same length.
        kbd_enqueue('x');
        editor_pass();
        kbd_enqueue(127);
        editor_pass();
    }
    state.SetItemsProcessed(state.iterations() * 2);
    state.counters["keys/s"] =
        benchmark::Counter(double(state.iterations() * 2), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_TypeInMiddle)
    ->Arg(1000)
    ->Arg(1000000)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
