#pragma once

#include <array>
#include <optional>

#include "base/ref.h"
#include "engine/animation/humanoid.h"

namespace sw {

class Animator;
class SceneObject;

/// Bends a body's arms so that its hands reach their goals.
class ArmRig {
public:
    explicit ArmRig(const Animator& animator);

    bool HasArm() const { return left.IsWhole() || right.IsWhole(); }
    void Reach(const HandGoals& goals);
    /// Takes back the last `Reach`, which would otherwise add up on bones that no track drives.
    void Relax();

private:
    struct Arm {
        bool IsWhole() const { return joints[0] && joints[1] && joints[2]; }
        void Reach(const HandGoal& goal);
        void Relax();

        /// Shoulder, elbow, hand.
        std::array<Ref<SceneObject>, 3> joints;
        std::optional<std::array<Vec3, 3>> relaxedAngles;
    };

    Arm left;
    Arm right;
};

}  // namespace sw
