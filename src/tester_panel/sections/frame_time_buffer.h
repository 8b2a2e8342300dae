#pragma once

#include <utility>

#include "tester_panel/console/buffer.h"

namespace sw::Halvex::TesterGUI {

/// Real frame times in seconds. The averages count a marker as 0, and are 0 of no samples.
class FrameTimeBuffer : public Buffer<float> {
public:
    static constexpr float marker = -1;
    /// The minimum and maximum of no samples.
    static constexpr std::pair<float, float> emptyRange{2147483648.0f, -2147483648.0f};

    using Buffer::Buffer;

    /// Of the newest `steps` samples.
    float GetAverageFrameTime(int steps) const;
    float GetAverageFrameTimeInBuffer() const { return GetAverageFrameTime(Count()); }
    /// Of the samples above 0.
    std::pair<float, float> GetMinMaxFromRange() const;
    float GetLastValue() const { return LastAddedValue(); }
};

}  // namespace sw::Halvex::TesterGUI
