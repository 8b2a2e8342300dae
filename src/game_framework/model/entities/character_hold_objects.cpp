/*
 * Parents one object to the character and blends the hands towards it, then blends them back on
 * release. `heldObject` changes at once, while the hand weights follow over the fade, so the two
 * can differ for a moment.
 */
#include "game_framework/model/entities/character_hold_objects.h"

namespace sw::KVT {
namespace {

constexpr float fadeSeconds = 0.4f;
constexpr float dropBelowHands = 0.5f;

void SetWeights(IKHands& ik, float weight) {
    ik.leftHandPositionWeight = ik.leftHandRotationWeight = weight;
    ik.rightHandPositionWeight = ik.rightHandRotationWeight = weight;
}

}  // namespace

void CharacterHoldObjects::Initialize(Entity& entity) {
    CharacterEntityModule::Initialize(entity);
    // The hands are looked up only when the animation is set, so `HoldObject` and `ReleaseObject`
    // need that to have happened.
    owner->DoWhenCharacterAnimationIsSet(
        WhileAlive(this, [this] { ik = owner->Object().GetComponentInChildren<IKHands>(); }));
}

void CharacterHoldObjects::HoldObject(Ref<SceneObject> obj) {
    if (heldObject) return;
    const IKHandPositions& hands = *ik->handPositions;
    const Vec3 between = (hands.attachLeft->Position() + hands.attachRight->Position()) / 2.0f;
    obj->SetParent(&owner->Object());
    // With hands at heights 1.2 and 1.4 the middle is 1.3, and the object is placed at 0.8.
    obj->SetPosition(between - Axis::up * dropBelowHands);
    heldObject = obj;
    ik->isActive = true;
    FadeHands(true);
}

Ref<SceneObject> CharacterHoldObjects::ReleaseObject() {
    const Ref<SceneObject> released = std::exchange(heldObject, {});
    if (released) released->SetParent({});
    FadeHands(false);
    return released;
}

void CharacterHoldObjects::FadeHands(bool reach) {
    // A fade-out that ended now would let go of what has just been picked up.
    fade.Cancel();
    // At progress 0.25 the weights are 0.25 when reaching and 0.75 when letting go. On release
    // `isActive` turns false only at the end, so the hands can blend out first.
    fade = SimpleAnimation::Animate(
        fadeSeconds, 0, TimeStep::SMOOTH,
        WhileAlive(ik, [ik = ik, reach](float progress) { SetWeights(*ik, reach ? progress : 1 - progress); }),
        WhileAlive(ik, [ik = ik, reach] { ik->isActive = reach; }));
}

}  // namespace sw::KVT
