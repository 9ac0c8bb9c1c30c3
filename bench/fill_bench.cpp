// Filling and auto-fill on big paragraphs, through the real key path on the
// in-memory terminal: fill-paragraph on one line of words from 250 KB to
// 1 MB (time per byte should stay flat: linear in the paragraph), and a
// word typed with auto-fill at the end of a paragraph of 10,000 and
// 100,000 words (time per word should not grow with the paragraph).
#include <benchmark/benchmark.h>

#include <string>

#include "core/editor/main_loop.h"
#include "core/display/terminal.h"
#include "tests/support/harness.h"

namespace {

std::string line_of_words(size_t bytes) {
    std::string text;
    text.reserve(bytes + 8);
    for (int i = 0; text.size() < bytes; ++i) text += i % 9 == 8 ? "end. " : "word ";
    return text;
}

void BM_FillParagraphOneLine(benchmark::State& state) {
    const std::string text = line_of_words(size_t(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        start_editor(text.c_str());
        state.ResumeTiming();
        kbd_enqueue(27);
        kbd_enqueue('q');
        editor_pass();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
    state.SetComplexityN(state.range(0));
}

std::string paragraph_of_words(int words) {
    std::string text;
    text.reserve(size_t(words) * 5);
    for (int i = 0; i < words; ++i) {
        text += "word";
        text += (i + 1) % 14 == 0 ? '\n' : ' ';
    }
    return text + "end";
}

void BM_AutoFillTypingAtParagraphEnd(benchmark::State& state) {
    start_editor(paragraph_of_words(int(state.range(0))).c_str());
    type_command("auto-fill-mode");
    type_keys("ESC >");
    run_until_idle();
    for (auto _ : state) {
        for (const char* c = "word "; *c; ++c) {
            kbd_enqueue(*c);
            editor_pass();
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
    state.counters["words/s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_FillParagraphOneLine)
    ->Arg(250000)
    ->Arg(500000)
    ->Arg(1000000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoFillTypingAtParagraphEnd)
    ->Arg(10000)
    ->Arg(100000)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
