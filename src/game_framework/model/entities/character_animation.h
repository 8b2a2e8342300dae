#pragma once

#include <string>

#include "game_framework/core/animation/generic_animation.h"

namespace sw::KVT {

/// Drives the animator on its object: a movement state, to which it returns after each one-off animation.
class CharacterAnimation : public GenericAnimation {
public:
    static void Describe(TypeBuilder<CharacterAnimation>& type);

    using GenericAnimation::PlayAnimation;
    void PlayAnimation(const std::string& type, float speed = 1, bool overrideCurrentForce = true,
                       Callback onComplete = {}, Callback onHit = {}) override;
    /// It stays in its last pose, and counts as playing, until `AllowReturnToMovement` or an overriding play.
    void PlayAnimationWithNoReturnToMovement(const std::string& type, float speed = 1,
                                             bool overrideCurrentAnimation = true, Callback onComplete = {},
                                             Callback onHit = {});
    void CancelAnimation() override;
    virtual void AllowReturnToMovement();
    /// Does nothing during a one-off animation.
    void PlayMovementAnimation();

    /// As a share of the character's base speed.
    void SetMovementAnimationSpeed(float speed);
    /// In the character's own frame.
    void SetMovementAnimationVector(Vec2 velocity);

    std::string movementSequenceName = "Movement";
    bool noReturnToMovement = false;

protected:
    void OnCreated() override;
    void OnStarted() override { PlayMovementAnimation(); }
};

}  // namespace sw::KVT
