/*
 * Checks that a seed fixes the shared generator's sequence and that the drawing functions keep to
 * their bounds.
 */
#include "base/random.h"

#include <climits>
#include <set>

#include <gtest/gtest.h>

namespace sw {
namespace {

TEST(Random, ASeedGivesThePublishedSequence) {
    Random::Seed(1234567);
    EXPECT_EQ(Random::Generator().NextBits(), 6457827717110365317u);
    EXPECT_EQ(Random::Generator().NextBits(), 3203168211198807973u);
    EXPECT_NE(RandomGenerator().NextBits(), RandomGenerator().NextBits());
}

TEST(Random, DrawsStayInTheirRanges) {
    Random::Seed(1);
    std::set<int> drawn;
    for (int i = 0; i < 500; ++i) {
        drawn.insert(Random::Range(-1, 2));
        // The width of this range does not fit in an int, so computing it as one would overflow.
        EXPECT_LT(Random::Range(INT_MIN, INT_MAX), INT_MAX);
        EXPECT_NEAR(Random::Range(2.0f, 4.0f), 3, 1);
        EXPECT_LE(glm::length(Random::InsideUnitCircle()), 1);
        EXPECT_NEAR(glm::length(Random::OnUnitSphere()), 1, 1e-5);
        EXPECT_NEAR(glm::length(Random::Rotation()), 1, 1e-5);
    }
    // The upper bound of a whole-number range is excluded.
    EXPECT_EQ(drawn, (std::set{-1, 0, 1}));
    // An empty range gives its first bound instead of failing.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(0, -1), 0);
}

}  // namespace
}  // namespace sw
