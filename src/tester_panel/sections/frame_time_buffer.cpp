/*
 * Sums up the stored frame times, as an average over the last entries and as the range of the
 * positive ones.
 */
#include "tester_panel/sections/frame_time_buffer.h"

namespace sw::Halvex::TesterGUI {

float FrameTimeBuffer::GetAverageFrameTime(int steps) const {
    float sum = 0;
    // Entries below 0 count as 0 but still take up a step.
    for (int back = 0; back < steps; ++back) sum += std::max((*this)[Count() - 1 - back], 0.0f);
    return steps > 0 ? sum / static_cast<float>(steps) : 0;
}

std::pair<float, float> FrameTimeBuffer::GetMinMaxFromRange() const {
    std::pair range = emptyRange;
    for (const float sample : *this) {
        if (sample > 0) range = {std::min(range.first, sample), std::max(range.second, sample)};
    }
    return range;
}

}  // namespace sw::Halvex::TesterGUI
