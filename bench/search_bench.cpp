// Searching in the core alone, on the in-memory terminal:
// - a plain search from the top of a 100 MB buffer (1.5 million lines) for
//   a word that only its last line holds, and backward from its end for a
//   word only its first line holds; once for a word whose scanned character
//   is a digit (the body has none) and once for one whose scanned character
//   is a letter the body is full of;
// - incremental search: CPU per key typing a pattern whose match is on the
//   first screen, against typing a character into the same buffer, and the
//   cost of each key typed while the search is already failing;
// - query-replace answered with ! over 1,000, 10,000 and 100,000 matches
//   (ten a line), whose time should grow linearly.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "core/editor/main_loop.h"
#include "core/display/terminal.h"
#include "core/edit/search.h"
#include "core/text/records.h"
#include "tests/support/harness.h"

namespace {

constexpr int BIG_LINES = 1500000;
// Forward scans for the first character, backward for the last: index 0
// scans for a digit (the body has none), index 1 for a letter.
const char* const last_words[] = {"4417zqxj", "zqxj4417"};
const char* const first_words[] = {"kvwq8812", "8812kvwq"};

// Lines of lower-case words about 66 bytes long, no digits; the first and
// the last line end with the words searched for.
std::string big_text() {
    std::mt19937 rng(1);
    std::uniform_int_distribution<int> letter(0, 25), word_length(2, 9);
    std::string text;
    text.reserve(size_t(BIG_LINES) * 68);
    for (int i = 0; i < BIG_LINES; ++i) {
        size_t start = text.size();
        while (text.size() - start < 60) {
            int n = word_length(rng);
            for (int k = 0; k < n; ++k) text += char('a' + letter(rng));
            text += ' ';
        }
        if (i == 0) text += std::string(first_words[0]) + " " + first_words[1];
        if (i == BIG_LINES - 1) text += std::string(last_words[0]) + " " + last_words[1];
        if (i < BIG_LINES - 1) text += '\n';
    }
    return text;
}

bool big_buffer_ready = false;

void open_big_buffer() {
    if (big_buffer_ready) return;
    start_editor(big_text().c_str());
    big_buffer_ready = true;
}

void dot_to(Line* lp, int32_t offset) {
    current_window->dot_line = lp;
    current_window->dot_offset = offset;
}

void BM_SearchForwardToLastLine(benchmark::State& state) {
    open_big_buffer();
    std::snprintf(search_pattern, sizeof search_pattern, "%s", last_words[state.range(0)]);
    for (auto _ : state) {
        dot_to(first_line(current_buffer), 0);
        if (!find_forward()) state.SkipWithError("not found");
    }
    state.SetLabel(state.range(0) ? "scans for a letter" : "scans for a digit");
    state.SetBytesProcessed(state.iterations() * int64_t(BIG_LINES) * 67);
}

void BM_SearchBackwardToFirstLine(benchmark::State& state) {
    open_big_buffer();
    std::snprintf(search_pattern, sizeof search_pattern, "%s", first_words[state.range(0)]);
    for (auto _ : state) {
        Line* last = last_line(current_buffer);
        dot_to(last, last->used);
        if (!find_backward()) state.SkipWithError("not found");
    }
    state.SetLabel(state.range(0) ? "scans for a letter" : "scans for a digit");
    state.SetBytesProcessed(state.iterations() * int64_t(BIG_LINES) * 67);
}

// The baseline: a character typed and rubbed out at the top of the buffer.
void BM_TypeCharacter(benchmark::State& state) {
    open_big_buffer();
    dot_to(first_line(current_buffer), 0);
    current_window->flags |= WIN_HARD;
    run_until_idle();
    for (auto _ : state) {
        kbd_enqueue('x');
        editor_pass();
        kbd_enqueue(127);
        editor_pass();
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

// C-s, the first eight characters of the second line (found on the first
// screen, each key extending the match in place), C-g: ten keys.
void BM_IsearchTypePattern(benchmark::State& state) {
    open_big_buffer();
    dot_to(first_line(current_buffer), 0);
    run_until_idle();
    std::string word(reinterpret_cast<const char*>(line_text(first_line(current_buffer)->next)), 8);
    for (auto _ : state) {
        kbd_enqueue(19);
        kbd_enqueue_string(word.c_str());
        kbd_enqueue(7);
        editor_pass();
    }
    state.SetItemsProcessed(state.iterations() * 10);
}

// C-s, a character found nowhere (one search of the whole buffer), then
// range(0) more characters typed while failing, then C-g twice. The growth
// per extra character is what a key costs once the search fails.
void BM_IsearchTypeWhileFailing(benchmark::State& state) {
    open_big_buffer();
    dot_to(first_line(current_buffer), 0);
    run_until_idle();
    for (auto _ : state) {
        kbd_enqueue(19);
        kbd_enqueue('#');
        for (int i = 0; i < state.range(0); ++i) kbd_enqueue('a');
        kbd_enqueue(7);
        kbd_enqueue(7);
        editor_pass();
    }
}

// Ten matches a line; each replacement is one byte longer than the match.
void BM_QueryReplaceBang(benchmark::State& state) {
    const int matches = int(state.range(0));
    std::string text;
    for (int line = 0; line < matches / 10; ++line) {
        if (line > 0) text += '\n';
        for (int k = 0; k < 10; ++k) text += "foo x ";
    }
    big_buffer_ready = false;
    for (auto _ : state) {
        state.PauseTiming();
        start_editor(text.c_str());
        state.ResumeTiming();
        type_keys("ESC % f o o RET q u u x RET !");
        run_until_idle();
    }
    state.SetComplexityN(matches);
    state.SetItemsProcessed(state.iterations() * matches);
}

}  // namespace

BENCHMARK(BM_SearchForwardToLastLine)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchBackwardToFirstLine)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeCharacter)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IsearchTypePattern)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IsearchTypeWhileFailing)
    ->Arg(0)
    ->Arg(64)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryReplaceBang)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
