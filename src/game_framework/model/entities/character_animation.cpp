/*
 * Plays one-off animations over a movement state and decides when the character may go back to
 * that state. The flag `noReturnToMovement` holds a last pose: while it is set, cancelling does
 * nothing, and a new play or `AllowReturnToMovement` clears it.
 */
#include "game_framework/model/entities/character_animation.h"

namespace sw::KVT {

void CharacterAnimation::Describe(TypeBuilder<CharacterAnimation>& type) {
    type.Base<GenericAnimation>();
    type.Field("movementSequenceName", &CharacterAnimation::movementSequenceName);
    type.Field("noReturnToMovement", &CharacterAnimation::noReturnToMovement);
    type.Action("AllowReturnToMovement", &CharacterAnimation::AllowReturnToMovement);
}

void CharacterAnimation::PlayAnimation(const std::string& type, float speed, bool overrideCurrentForce,
                                       Callback onComplete, Callback onHit) {
    // Cleared before the base class plays, because an earlier held pose would otherwise make
    // `CancelAnimation` return without doing its work.
    noReturnToMovement = false;
    GenericAnimation::PlayAnimation(type, speed, overrideCurrentForce, std::move(onComplete), std::move(onHit));
}

void CharacterAnimation::PlayAnimationWithNoReturnToMovement(const std::string& type, float speed,
                                                             bool overrideCurrentAnimation, Callback onComplete,
                                                             Callback onHit) {
    // The flag comes second, or the animation that this one replaces would keep its items in hand.
    PlayAnimation(type, speed, overrideCurrentAnimation, std::move(onComplete), std::move(onHit));
    noReturnToMovement = true;
}

void CharacterAnimation::CancelAnimation() {
    if (noReturnToMovement) return;
    CancelCurrentAnimation();
    PlayMovementAnimation();
}

void CharacterAnimation::AllowReturnToMovement() {
    // The flag has to go first, since `CancelAnimation` returns at once while it is set.
    noReturnToMovement = false;
    CancelAnimation();
}

void CharacterAnimation::PlayMovementAnimation() {
    if (forcePlaying) return;
    // Whatever still counts as current is cancelled before the animator changes state, so no
    // one-off animation is left open behind the movement.
    if (currentAnimData) CancelCurrentAnimation();
    if (animator) animator->Play(movementSequenceName);
}

void CharacterAnimation::SetMovementAnimationSpeed(float speed) {
    animator->SetFloat("Speed", speed);
}

void CharacterAnimation::SetMovementAnimationVector(Vec2 velocity) {
    animator->SetFloat("x", velocity.x);
    animator->SetFloat("y", velocity.y);
}

void CharacterAnimation::OnCreated() {
    GenericAnimation::OnCreated();
    animator = GetComponent<Animator>();
    // The preset's entries are prepared against this animator, so without either of the two there
    // is nothing to do.
    if (!preset || !animator) return;
    for (const auto& entry : preset->animations) entry->Initialize(*animator);
}

}  // namespace sw::KVT
