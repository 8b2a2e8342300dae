/*
 * Counts heap allocations and reads the processor time and memory of the process for the benches.
 * The replaced `new` holds for the whole program and goes through `Allocate`, which takes memory
 * from `malloc` or `aligned_alloc`; that is why every `delete` here can hand its pointer to
 * `free`.
 */
#include "bench/measure.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

#include <fmt/core.h>
#include <malloc.h>
#include <sys/resource.h>

namespace {

constexpr double bytesPerMib = 1024.0 * 1024.0;
constexpr double kibPerMib = 1024.0;

// One count per thread needs no lock, and a difference of two readings leaves out what other
// threads allocate meanwhile.
thread_local long long allocations = 0;

void* Allocate(std::size_t size, std::size_t alignment) {
    ++allocations;
    // `aligned_alloc` wants a multiple of the alignment: 100 bytes at 64 become 128. Size 0 is
    // raised to 1, because `new` must not return null.
    void* memory =
        alignment <= alignof(std::max_align_t)
            ? std::malloc(size == 0 ? 1 : size)
            : std::aligned_alloc(alignment, (std::max<std::size_t>(size, 1) + alignment - 1) / alignment * alignment);
    if (!memory) throw std::bad_alloc();
    return memory;
}

}  // namespace

// Counting replacements for the forms of `new` that the others call.
void* operator new(std::size_t size) {
    return Allocate(size, alignof(std::max_align_t));
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}

namespace sw::bench {

double MillisecondsSince(Moment start) {
    return std::chrono::duration<double, std::milli>(Now() - start).count();
}

// Picks the nearest rank and never interpolates: of ten values, share 0.5 gives lround(4.5) = 5,
// the sixth in order.
double Percentile(std::vector<double> values, double share) {
    std::ranges::sort(values);
    const auto last = static_cast<double>(values.size() - 1);
    return values.at(static_cast<std::size_t>(std::lround(share * last)));
}

double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) {
        constexpr double microsecondsPerSecond = 1e6;
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / microsecondsPerSecond;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double PeakResidentMib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / kibPerMib;
}

double HeapInUseMib() {
    const struct mallinfo2 heap = mallinfo2();
    // Large blocks that `malloc` maps directly are missing from `uordblks`, so `hblkhd` adds them.
    return static_cast<double>(heap.uordblks + heap.hblkhd) / bytesPerMib;
}

long long AllocationCount() {
    return allocations;
}

void Results::Add(std::string_view name, double value) {
    fmt::print(output, "{} {:.4g}\n", name, value);
    std::fflush(output);
}

}  // namespace sw::bench
