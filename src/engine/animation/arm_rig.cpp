/*
 * Solves each arm as two bones of fixed length: the shoulder is turned until the elbow is in
 * place, then the elbow until the hand points at its target. Reach saves the joints' local angles
 * before it changes them, and Relax restores them, so the two are called in turn around each pose.
 */
#include "engine/animation/arm_rig.h"

#include <cmath>

#include "engine/animation/animator.h"

namespace sw {
namespace {

constexpr float tiny = 1e-5f;

// A unit vector across `direction`, on the side of `hint` if that tells one.
Vec3 Across(Vec3 direction, Vec3 hint) {
    for (const Vec3& candidate : {hint, -Axis::up}) {
        // Removes the part along `direction`. A straight arm that points at the target leaves
        // nothing of its hint, so down is tried next, and backwards if the direction is vertical.
        const Vec3 across = Normalized(candidate - direction * glm::dot(candidate, direction));
        if (across != Vec3()) return across;
    }
    return -Axis::forward;
}

void Aim(SceneObject& joint, const SceneObject& tip, Vec3 target) {
    const Vec3 from = Normalized(tip.Position() - joint.Position());
    const Vec3 to = Normalized(target - joint.Position());
    if (from != Vec3() && to != Vec3()) joint.SetRotation(Quat(from, to) * joint.Rotation());
}

// The elbow stays on the side to which it is bent.
void PlaceHand(SceneObject& shoulder, SceneObject& elbow, const SceneObject& hand, Vec3 target) {
    const Vec3 root = shoulder.Position();
    const float upper = glm::distance(root, elbow.Position());
    const float lower = glm::distance(elbow.Position(), hand.Position());
    const float distance = glm::distance(root, target);
    if (distance < tiny) return;

    const Vec3 direction = (target - root) / distance;
    // The law of cosines gives the elbow's distance along the line to the target. For lengths 3
    // and 4 and a target 5 away it is 1.8, with the elbow 2.4 to the side. Out of reach, the clamp
    // gives a straight arm and keeps the root below from going negative.
    const float along =
        std::clamp((upper * upper - lower * lower + distance * distance) / (2 * distance), -upper, upper);
    const Vec3 side = Across(direction, elbow.Position() - root);
    Aim(shoulder, elbow, root + direction * along + side * std::sqrt(upper * upper - along * along));
    // Comes second, since turning the shoulder has moved the elbow and the hand.
    Aim(elbow, hand, target);
}

}  // namespace

ArmRig::ArmRig(const Animator& animator) {
    using enum HumanBone;
    left.joints = {animator.Bone(LeftUpperArm), animator.Bone(LeftLowerArm), animator.Bone(LeftHand)};
    right.joints = {animator.Bone(RightUpperArm), animator.Bone(RightLowerArm), animator.Bone(RightHand)};
}

void ArmRig::Reach(const HandGoals& goals) {
    left.Reach(goals.left);
    right.Reach(goals.right);
}

void ArmRig::Relax() {
    left.Relax();
    right.Relax();
}

void ArmRig::Arm::Reach(const HandGoal& goal) {
    if (!IsWhole() || !(goal.positionWeight > 0 || goal.rotationWeight > 0)) return;
    const auto& [shoulder, elbow, hand] = joints;
    relaxedAngles = {shoulder->LocalEuler(), elbow->LocalEuler(), hand->LocalEuler()};
    if (goal.positionWeight > 0) {
        PlaceHand(*shoulder, *elbow, *hand, Lerp(hand->Position(), goal.position, goal.positionWeight));
    }
    // Done after the placing, which turns the hand along with the arm.
    if (goal.rotationWeight > 0) hand->SetRotation(Slerp(hand->Rotation(), goal.rotation, goal.rotationWeight));
}

void ArmRig::Arm::Relax() {
    // Taking the angles out makes a second Relax do nothing.
    const auto angles = std::exchange(relaxedAngles, std::nullopt);
    if (!angles || !IsWhole()) return;
    for (std::size_t i = 0; i < joints.size(); ++i) joints[i]->SetLocalEuler((*angles)[i]);
}

}  // namespace sw
