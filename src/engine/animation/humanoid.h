#pragma once

#include "base/enum.h"
#include "base/geometry.h"

namespace sw {

// clang-format off
enum class HumanBone {
    Hips, Spine, Head,
    LeftUpperArm, LeftLowerArm, LeftHand, LeftUpperLeg, LeftLowerLeg, LeftFoot,
    RightUpperArm, RightLowerArm, RightHand, RightUpperLeg, RightLowerLeg, RightFoot,
};
// clang-format on
SW_DESCRIBE_ENUM(HumanBone, Hips, Spine, Head, LeftUpperArm, LeftLowerArm, LeftHand, LeftUpperLeg, LeftLowerLeg,
                 LeftFoot, RightUpperArm, RightLowerArm, RightHand, RightUpperLeg, RightLowerLeg, RightFoot)

/// Where a hand should be, in the world. The weights blend from the animated pose (0) to the goal (1).
struct HandGoal {
    Vec3 position;
    Quat rotation;
    float positionWeight = 0;
    float rotationWeight = 0;
};

struct HandGoals {
    HandGoal left;
    HandGoal right;
};

}  // namespace sw
