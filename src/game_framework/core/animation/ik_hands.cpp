/*
 * Steers an animator's hands to the attachment points of a held object. `OnStarted` hooks
 * `SetGoals` to the animator's `handGoalPass`, and each pass reads the settings and the
 * attachments' positions afresh. A change of `handPositions`, `isActive` or a weight therefore
 * takes effect at the next pass without a further call.
 */
#include "game_framework/core/animation/ik_hands.h"

#include "engine/animation/animator.h"

namespace sw::KVT {
namespace {

void Reach(HandGoal& goal, Ref<SceneObject> attachment, float positionWeight, float rotationWeight) {
    // Without an attachment the goal stays as the pass handed it over, so an item may guide just
    // one hand.
    if (attachment) goal = {attachment->Position(), attachment->Rotation(), positionWeight, rotationWeight};
}

}  // namespace

void IKHandPositions::Describe(TypeBuilder<IKHandPositions>& type) {
    type.Base<Component>();
    type.Field("attachLeft", &IKHandPositions::attachLeft);
    type.Field("attachRight", &IKHandPositions::attachRight);
}

void IKHands::Describe(TypeBuilder<IKHands>& type) {
    type.Base<Component>();
    type.Field("manuallySpecifyHands", &IKHands::manuallySpecifyHands);
    type.Field("leftHandObj", &IKHands::leftHandObj);
    type.Field("rightHandObj", &IKHands::rightHandObj);
    type.Field("leftHandObjectName", &IKHands::leftHandObjectName);
    type.Field("rightHandObjectName", &IKHands::rightHandObjectName);
    type.Field("handPositions", &IKHands::handPositions);
    type.Field("leftHandPositionWeight", &IKHands::leftHandPositionWeight);
    type.Field("leftHandRotationWeight", &IKHands::leftHandRotationWeight);
    type.Field("rightHandPositionWeight", &IKHands::rightHandPositionWeight);
    type.Field("rightHandRotationWeight", &IKHands::rightHandRotationWeight);
    type.Field("isActive", &IKHands::isActive);
}

void IKHands::OnCreated() {
    if (manuallySpecifyHands) return;
    // The search replaces whatever was assigned to the two fields.
    leftHandObj = FindDeepChild(Object(), leftHandObjectName);
    rightHandObj = FindDeepChild(Object(), rightHandObjectName);
}

void IKHands::OnStarted() {
    if (const auto animator = GetComponent<Animator>()) animator->handGoalPass.Subscribe(this, &IKHands::SetGoals);
}

void IKHands::SetGoals(HandGoals& goals) const {
    // The subscription is not dropped on disabling, so the state is tested at each pass.
    if (!isActive || !handPositions || !IsActiveAndEnabled()) return;
    // The hand object only decides whether this hand takes part; the target comes from the
    // attachment.
    if (leftHandObj) Reach(goals.left, handPositions->attachLeft, leftHandPositionWeight, leftHandRotationWeight);
    if (rightHandObj) Reach(goals.right, handPositions->attachRight, rightHandPositionWeight, rightHandRotationWeight);
}

}  // namespace sw::KVT
