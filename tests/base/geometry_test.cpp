/*
 * Checks the direction of turns, the way between Euler angles and quaternions, and inputs for
 * which the usual formulas would divide by zero.
 */
#include "base/geometry.h"

#include <gtest/gtest.h>

namespace sw {
namespace {

testing::AssertionResult Near(Vec3 a, Vec3 b) {
    if (glm::distance(a, b) < 1e-2f) return testing::AssertionSuccess();
    return testing::AssertionFailure() << a.x << " " << a.y << " " << a.z;
}

TEST(Geometry, TurnsAreLeftHanded) {
    EXPECT_TRUE(Near(FromEuler({0, 90, 0}) * Axis::forward, Axis::right));
    EXPECT_TRUE(Near(FromEuler({90, 0, 0}) * Axis::forward, -Axis::up));
    EXPECT_TRUE(Near(FromEuler({0, 0, 90}) * Axis::right, Axis::up));
}

TEST(Geometry, EulerAnglesRoundTrip) {
    // At a pitch of 90 degrees yaw and roll turn about the same axis, so only their combination is
    // known; the roll must come back as 0.
    for (Vec3 angles : {Vec3(10, 200, 30), Vec3(300, 5, 350), Vec3(90, 40, 0), Vec3(0, 0, 180)}) {
        EXPECT_TRUE(Near(ToEuler(FromEuler(angles)), angles));
    }
}

TEST(Geometry, DegenerateDirectionsStayFinite) {
    EXPECT_EQ(LookRotation({}), Quat());
    EXPECT_TRUE(Near(LookRotation(Axis::up) * Axis::forward, Axis::up));
    // Opposite directions have no single shortest arc between them.
    EXPECT_NEAR(glm::length(Slerp(Axis::right, -Axis::right, 0.5f)), 1, 1e-5);
    EXPECT_EQ(Normalized(Vec3(1e-6f)), Vec3(0));
}

}  // namespace
}  // namespace sw
