/*
 * Checks where halves go, to the nearest integer and to a number of decimals, and that casts clamp
 * to the target's range.
 */
#include "base/rounding.h"

#include <gtest/gtest.h>

namespace sw {
namespace {

TEST(Rounding, TakesHalvesToEvenOrAway) {
    EXPECT_EQ(RoundToInt(2.5), 2);
    EXPECT_EQ(RoundToInt(-3.5), -4);
    EXPECT_EQ(RoundHalfAway(-2.5f), -3);
    // 0.125 is exact in binary, so this is a true half: 12.5 hundredths becomes 12.
    EXPECT_EQ(RoundHalfEven(0.125, 2), 0.12);
    EXPECT_EQ(RoundHalfAway(0.125, 2), 0.13);
    // Multiplying by 100 would overflow.
    EXPECT_EQ(RoundHalfEven(1e308, 2), 1e308);
}

TEST(Rounding, CastsSaturate) {
    EXPECT_EQ(TruncateToInt(-1.9), -1);
    EXPECT_EQ(CeilToInt(3e9), std::numeric_limits<int>::max());
    EXPECT_EQ(FloorToInt(-HUGE_VAL), std::numeric_limits<int>::min());
    EXPECT_EQ(TruncateToLong(0x1p63), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(RoundToInt(std::nan("")), 0);
}

}  // namespace
}  // namespace sw
