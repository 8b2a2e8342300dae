#pragma once

#include <chrono>
#include <cstdio>
#include <string_view>
#include <vector>

namespace sw::bench {

/// Every figure is taken at this size of the picture.
inline constexpr int screenWidth = 540;
inline constexpr int screenHeight = 960;

using Moment = std::chrono::steady_clock::time_point;

inline Moment Now() {
    return std::chrono::steady_clock::now();
}
double MillisecondsSince(Moment start);

/// Of a sample that is not empty; `share` from 0 to 1.
double Percentile(std::vector<double> values, double share);
inline double Median(std::vector<double> values) {
    return Percentile(std::move(values), 0.5);
}

/// Processor time that all of this process's threads have used, in and out of the kernel.
double ProcessorSeconds();
/// The peak resident memory of this process so far.
double PeakResidentMib();
/// What the heap holds now, in all arenas.
double HeapInUseMib();

/// Heap allocations of this thread by `new`, since the start. The libraries in C, such as the graphics driver, are
/// not counted.
long long AllocationCount();

/// Writes each figure as a "name value" line the moment it is known, so that a run that fails later keeps it.
class Results {
public:
    explicit Results(std::FILE* itsOutput) : output(itsOutput) {}
    void Add(std::string_view name, double value);

private:
    std::FILE* output;
};

}  // namespace sw::bench
