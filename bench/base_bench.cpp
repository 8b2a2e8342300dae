/*
 * Times three operations on their own: raising an event, formatting a pattern and parsing a
 * number. Each repeats its work in the benchmark library's loop, and DoNotOptimize keeps results
 * that nothing else reads from being compiled away.
 */
#include <benchmark/benchmark.h>

#include "base/event.h"
#include "base/format.h"
#include "base/parse.h"

namespace sw {
namespace {

// A raise allocates nothing, so its cost is the handlers' own.
void RaiseAnEventOfFourHandlers(benchmark::State& state) {
    Event<int> event;
    int sum = 0;
    for (int i = 0; i < 4; ++i) event.Subscribe([&sum](int value) { sum += value; });
    for (auto _ : state) event.Raise(1);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(RaiseAnEventOfFourHandlers);

void FormatAPatternWithNumbers(benchmark::State& state) {
    const double money = 1'234'567.891;
    const int level = 42;
    for (auto _ : state) benchmark::DoNotOptimize(Format("{0:n0} coins at level {1}, {2:F2}", money, level, money));
}
BENCHMARK(FormatAPatternWithNumbers);

void ParseANumber(benchmark::State& state) {
    // Sign, fraction and exponent are all present; the value is -1,234,567.8.
    for (auto _ : state) benchmark::DoNotOptimize(ParseDouble("-1234.5678e3"));
}
BENCHMARK(ParseANumber);

}  // namespace
}  // namespace sw
