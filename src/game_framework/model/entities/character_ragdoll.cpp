/*
 * Hands a character over from animation to physics and back by switching two opposing groups: the
 * rigid bodies on its bones, and the animator, controller, agent and capsule that otherwise drive
 * it. Set-up waits until the character's animation is known, because the animator is what maps a
 * bone to its scene object. The list of bodies gathered then is shared by the other methods:
 * throwing, velocity and layers walk it, and attaching or detaching a single part accepts only a
 * body found in it. Its handles may be absent, so each loop tests them.
 */
#include "game_framework/model/entities/character_ragdoll.h"

#include "engine/animation/animator.h"
#include "engine/navigation/navigation_agent.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigid_body.h"
#include "game_framework/core/game_settings.h"
#include "game_framework/model/entities/character_animation.h"

namespace sw::KVT {
namespace {

// clang-format off
constexpr HumanBone ragdollBones[] = {
    HumanBone::Hips, HumanBone::Spine, HumanBone::Head,
    HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand,
    HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, HumanBone::LeftFoot,
    HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand,
    HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, HumanBone::RightFoot,
};
// clang-format on

template <class T>
void EnableOn(const SceneObject& object, bool enabled) {
    // An object that lacks the component is left alone, so the same calls serve characters with
    // only some of them.
    if (const Ref<T> component = object.GetComponent<T>()) component->SetEnabled(enabled);
}

}  // namespace

void CharacterRagdoll::Describe(TypeBuilder<CharacterRagdoll>& type) {
    type.Base<EntityModule>();
    type.Field("ragdoll", &CharacterRagdoll::ragdoll);
    type.Field("startRagdolled", &CharacterRagdoll::startRagdolled);
    type.Field("anchor", &CharacterRagdoll::anchor);
}

void CharacterRagdoll::Initialize(Entity& entity) {
    CharacterEntityModule::Initialize(entity);
    // The callback captures `this` and may run after this call has returned, so it is bound to the
    // module's lifetime.
    owner->DoWhenCharacterAnimationIsSet(WhileAlive(this, [this] { SetUp(); }));
}

void CharacterRagdoll::SetUp() {
    animator = owner->animation->animator;
    // A list that was filled beforehand is taken as it is; the default bones are not mixed into
    // it.
    if (ragdoll.empty()) {
        for (const HumanBone bone : ragdollBones) TryToRegisterBone(bone);
    }
    // Needed even when `startRagdolled` is false: it makes the bodies kinematic and puts them on
    // the ragdoll layer from the start.
    SetRagdoll(startRagdolled);
}

// Does not look for duplicates: a second call for the same bone lists its body again, and
// `ThrowRagdoll` would then push it twice.
void CharacterRagdoll::TryToRegisterBone(HumanBone bone) {
    if (!animator) return;
    const Ref<SceneObject> transform = animator->Bone(bone);
    if (!transform) return;
    if (const Ref<RigidBody> body = transform->GetComponent<RigidBody>()) ragdoll.push_back(body);
}

void CharacterRagdoll::SetRagdoll(bool on) {
    if (animator) animator->SetEnabled(!on);
    const Ref<GameSettings> settings = GameSettings::Instance();
    for (const Ref<RigidBody>& body : ragdoll) {
        if (!body) continue;
        // Forces do not move a kinematic body, so the ragdoll has to be on before `ThrowRagdoll`
        // can have an effect.
        body->isKinematic = !on;
        if (settings) body->Object().layer = settings->layerRagdoll;
    }
    const SceneObject& object = owner->Object();
    EnableOn<CharacterController>(object, !on);
    EnableOn<NavigationAgent>(object, !on);
    EnableOn<CapsuleCollider>(object, !on);
}

void CharacterRagdoll::SetRagdollLayer(int layer) {
    for (const Ref<RigidBody>& body : ragdoll) {
        if (body) body->Object().layer = layer;
    }
}

void CharacterRagdoll::ThrowRagdoll(Vec3 direction, float force) {
    // Only the direction counts, not its length: (0, 3, 4) with a force of 10 gives an impulse of
    // (0, 6, 8).
    const Vec3 impulse = Normalized(direction) * force;
    for (const Ref<RigidBody>& body : ragdoll) {
        if (body) body->AddImpulse(impulse);
    }
}

// Unlike `ThrowRagdoll`, this uses the length of `direction` as the speed and replaces the motion
// a body already has.
void CharacterRagdoll::SetVelocity(Vec3 direction) {
    for (const Ref<RigidBody>& body : ragdoll) {
        if (body) body->velocity = direction;
    }
}

Ref<RigidBody> CharacterRagdoll::FindRigidbodyFromBone(HumanBone bone) const {
    if (!animator) return nullptr;
    const Ref<SceneObject> transform = animator->Bone(bone);
    if (!transform) return nullptr;
    const Ref<RigidBody> body = transform->GetComponent<RigidBody>();
    // With a list filled by hand, a bone may carry a body that is not part of the ragdoll; such a
    // body counts as not found.
    return body && std::ranges::find(ragdoll, body) != ragdoll.end() ? body : nullptr;
}

void CharacterRagdoll::AttachPartTo(HumanBone part, Ref<RigidBody> connectedBody) {
    const Ref<RigidBody> body = FindRigidbodyFromBone(part);
    if (!body) return;
    Ref<FixedJoint> joint = body->GetComponent<FixedJoint>();
    // An existing joint is reused, so attaching a part again moves its pin instead of adding a
    // second one.
    if (!joint) joint = body->Object().AddComponent<FixedJoint>();
    joint->connectedBody = std::move(connectedBody);
    // Left on, the automatic configuration would choose the connected anchor itself. The zero set
    // below is the origin of the connected body's space.
    joint->autoConfigureConnectedAnchor = false;
    joint->connectedAnchor = Vec3();
    joint->anchor = anchor;
}

void CharacterRagdoll::DetachPart(HumanBone part) {
    const Ref<RigidBody> body = FindRigidbodyFromBone(part);
    if (!body) return;
    // Removed at once, so that an `AttachPartTo` right afterwards does not pick up a joint that is
    // about to go.
    if (const Ref<FixedJoint> joint = body->GetComponent<FixedJoint>()) joint->DestroyImmediate();
}

void CharacterRagdoll::DetachAll() {
    for (const Ref<RigidBody>& body : ragdoll) {
        if (!body) continue;
        if (const Ref<FixedJoint> joint = body->GetComponent<FixedJoint>()) joint->DestroyImmediate();
    }
}

}  // namespace sw::KVT
