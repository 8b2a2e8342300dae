#pragma once

#include "game_framework/model/entities/base_player_character.h"

namespace sw {
class CharacterController;
}

namespace sw::KVT {

class SimpleUIJoystick;

/// A local player that walks with the on-screen joystick, relative to the main camera: up moves along the camera's
/// horizontal forward. Free, it faces where it walks; targeted, it keeps facing its target and the animation follows
/// the movement in its own frame.
class BaseJoystickControlledPlayerCharacter : public BasePlayerCharacter {
public:
    enum class MovementMode { FREE = 0, TARGETED = 1 };

    static void Describe(TypeBuilder<BaseJoystickControlledPlayerCharacter>& type);

    /// Only `TARGETED` with a target stores it; otherwise the previous target stays.
    void SetMovementMode(MovementMode mode, Ref<SceneObject> target = {});
    /// Along the horizontal direction to `target`.
    void LookAt(Vec3 target) override;
    void Teleport(Vec3 position) override;

    Ref<SimpleUIJoystick> joystick;
    MovementMode movementMode = MovementMode::FREE;
    Ref<CharacterController> controller;
    Ref<SceneObject> targetedMovementTarget;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    void TurnTowards(Vec3 direction);
    /// With the controller off, so that it does not push the object back.
    template <class Change>
    void WithoutController(Change change);
};

SW_DESCRIBE_ENUM(BaseJoystickControlledPlayerCharacter::MovementMode, FREE, TARGETED)

}  // namespace sw::KVT
