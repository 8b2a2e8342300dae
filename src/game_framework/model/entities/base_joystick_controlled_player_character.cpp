/*
 * Moves the player's character by joystick, relative to the main camera. Each frame turns the
 * stick into a world velocity for the controller. The movement mode then decides whether the
 * character faces a chosen target and animates by direction, or turns the way it walks and
 * animates by speed. A frozen or dead character skips all of this. Direct changes of position or
 * rotation, in `LookAt` and `Teleport`, are made with the controller switched off.
 */
#include "game_framework/model/entities/base_joystick_controlled_player_character.h"

#include <algorithm>

#include "base/clock.h"
#include "engine/input/input.h"
#include "engine/physics/character_controller.h"
#include "engine/render/camera.h"
#include "game_framework/core/util/game_util.h"
#include "game_framework/model/entities/character_animation.h"
#include "game_framework/model/world/cameras.h"

namespace sw::KVT {
namespace {

// Taking out the height and normalising again keeps a tilted camera from slowing the walk: a
// forward of (0, -0.6, 0.8) becomes (0, 0, 1).
Vec3 Flat(Vec3 direction) {
    return Normalized(Vec3(direction.x, 0, direction.z));
}

}  // namespace

void BaseJoystickControlledPlayerCharacter::Describe(TypeBuilder<BaseJoystickControlledPlayerCharacter>& type) {
    type.Base<BasePlayerCharacter>();
    type.Field("joystick", &BaseJoystickControlledPlayerCharacter::joystick);
    type.Field("movementMode", &BaseJoystickControlledPlayerCharacter::movementMode);
    type.Field("targetedMovementTarget", &BaseJoystickControlledPlayerCharacter::targetedMovementTarget);
}

void BaseJoystickControlledPlayerCharacter::OnCreated() {
    BasePlayerCharacter::OnCreated();
    controller = Object().GetComponent<CharacterController>();
}

void BaseJoystickControlledPlayerCharacter::SetMovementMode(MovementMode mode, Ref<SceneObject> target) {
    movementMode = mode;
    // A switch back to targeted without a new target faces the one kept from before.
    if (mode == MovementMode::TARGETED && target) targetedMovementTarget = target;
}

template <class Change>
void BaseJoystickControlledPlayerCharacter::WithoutController(Change change) {
    // The earlier state is remembered, so a controller that was already off stays off afterwards.
    const bool wasOn = controller && controller->IsEnabled();
    if (wasOn) controller->SetEnabled(false);
    change();
    if (wasOn) controller->SetEnabled(true);
}

void BaseJoystickControlledPlayerCharacter::LookAt(Vec3 target) {
    WithoutController([&] {
        const Vec3 here = Object().Position();
        Object().SetRotation(LookRotation(Vec3(target.x - here.x, 0, target.z - here.z), Axis::up));
    });
}

void BaseJoystickControlledPlayerCharacter::Teleport(Vec3 position) {
    WithoutController([&] { Object().SetPosition(position); });
}

void BaseJoystickControlledPlayerCharacter::TurnTowards(Vec3 direction) {
    // The turn closes a share of the remaining angle: 0.3 in a frame of 0.02 s. From about 0.067 s
    // on, the clamp completes the turn in one frame and keeps the share in the range from 0 to 1
    // that `glm::lerp` takes.
    const float step = std::clamp(Clock::DeltaTime() * 15, 0.0f, 1.0f);
    const Quat from = Object().Rotation();
    const Quat to = LookRotation(direction, Axis::up);
    // A quaternion and its negative are the same rotation, so flipping the sign on a negative dot
    // product makes the turn go the shorter way round. Linear blending shortens the quaternion,
    // hence the normalising.
    Object().SetRotation(glm::normalize(glm::lerp(from, glm::dot(from, to) < 0 ? -to : to, step)));
}

void BaseJoystickControlledPlayerCharacter::OnFrame() {
    BasePlayerCharacter::OnFrame();
    if (isFrozen || (health && health->IsDead())) return;
    const Ref<Camera> camera = CameraUtility::MainCamera();
    const Vec3 forward = camera ? Flat(camera->Object().Forward()) : Vec3(0);
    const Vec3 right = camera ? Flat(camera->Object().Right()) : Vec3(0);
    const Vec2 stick = joystick ? joystick->JoystickPosition() : Vec2(0);
    const float speed = Speed();
    // The stick scales the speed, so half a push forward at a speed of 5 gives 2.5. Without a
    // camera both axes are zero and the character stands still.
    const Vec3 velocity = Input::MouseHeld() ? forward * speed * stick.y + right * speed * stick.x : Vec3(0);
    if (controller) controller->SimpleMove(velocity);
    const Vec3 direction = Normalized(velocity);

    if (movementMode == MovementMode::TARGETED) {
        if (targetedMovementTarget) {
            const Vec3 toTarget = targetedMovementTarget->Position() - Object().Position();
            TurnTowards(Vec3(toTarget.x, 0, toTarget.z));
        }
        // The inverse rotation brings the world direction into the character's own axes: walking
        // towards the target shows up in z, circling it in x. The direction has unit length, so a
        // light push gives as long a vector as a full one.
        const Vec3 local = glm::inverse(Object().Rotation()) * direction;
        if (animation) animation->SetMovementAnimationVector({local.x, local.z});
        return;
    }
    // A zero velocity has no direction to turn to, so the character keeps facing the way it last
    // walked.
    if (joystick && joystick->IsActive() && velocity != Vec3(0)) TurnTowards(direction);
    if (animation && controller) {
        // The controller's own velocity is used, not the one asked for, so a character held up by
        // a wall does not animate at full speed. Height is left out so that falling does not count
        // as walking.
        const Vec3 moved = controller->Velocity();
        animation->SetMovementAnimationSpeed(glm::length(Vec3(moved.x, 0, moved.z)) / baseSpeed);
    }
}

}  // namespace sw::KVT
