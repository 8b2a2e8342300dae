#pragma once

#include <vector>

#include "engine/animation/humanoid.h"
#include "game_framework/model/entities/base_character.h"

namespace sw {
class Animator;
class RigidBody;
}  // namespace sw

namespace sw::KVT {

/// Turns a humanoid character into a ragdoll of the bodies on its bones, and back. It is never saved.
class CharacterRagdoll : public CharacterEntityModule {
public:
    static void Describe(TypeBuilder<CharacterRagdoll>& type);

    /// Collects the bones' bodies once the character's animation is known, unless `ragdoll` was filled already.
    void Initialize(Entity& entity) override;

    /// Adds the body on that bone, if the skeleton has the bone and the bone a body.
    void TryToRegisterBone(HumanBone bone);
    /// On: the bodies fall freely, and the animator, character controller, navigation agent and capsule of the
    /// character's object are off. Off: all back as they were, but the bodies stay on the ragdoll layer.
    void SetRagdoll(bool on);
    void SetRagdollLayer(int layer);
    /// An impulse of `force` along `direction` to every body.
    void ThrowRagdoll(Vec3 direction, float force);
    /// Gives every body this velocity.
    void SetVelocity(Vec3 direction);
    /// Pins the part to `connectedBody` at `anchor` with the part's fixed joint, which is added if it has none.
    void AttachPartTo(HumanBone part, Ref<RigidBody> connectedBody);
    /// Only a body of `ragdoll`.
    Ref<RigidBody> FindRigidbodyFromBone(HumanBone bone) const;
    void DetachPart(HumanBone part);
    /// Frees every pinned part.
    void DetachAll();

    std::vector<Ref<RigidBody>> ragdoll;
    /// Applied once the animation is known.
    bool startRagdolled = false;
    /// Where `AttachPartTo` pins a part, in the part's space.
    Vec3 anchor;
    Ref<Animator> animator;

private:
    void SetUp();
};

}  // namespace sw::KVT
