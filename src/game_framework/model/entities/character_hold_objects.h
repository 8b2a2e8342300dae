#pragma once

#include "game_framework/core/animation/ik_hands.h"
#include "game_framework/core/timing/simple_animation.h"
#include "game_framework/model/entities/base_character.h"

namespace sw::KVT {

/// Lets a character carry one object between its hands. It needs an `IKHands` with hand positions.
class CharacterHoldObjects : public CharacterEntityModule {
public:
    void Initialize(Entity& entity) override;

    bool IsHoldingObject() const { return static_cast<bool>(heldObject); }
    /// Does nothing while another is held.
    void HoldObject(Ref<SceneObject> obj);
    /// What was held, which stays where it is in the world.
    Ref<SceneObject> ReleaseObject();

    /// Found once the character has its animation.
    Ref<IKHands> ik;
    Ref<SceneObject> heldObject;

private:
    void FadeHands(bool reach);

    SimpleAnimation::Handle fade;
};

}  // namespace sw::KVT
