/*
 * Drives one animator flag from two events: the generator's reset clears it and the wheel's spin
 * event sets it. Both subscriptions are made in `OnStarted`.
 */
#include "game/camera_animator.h"

#include "game/power_generator.h"
#include "game/wheel/wheel_controller.h"

namespace sw::Game {

void CameraAnimator::Describe(TypeBuilder<CameraAnimator>& type) {
    type.Base<Component>();
    type.Field("animator", &CameraAnimator::animator);
    type.Field("generator", &CameraAnimator::generator);
}

void CameraAnimator::OnStarted() {
    generator->onReset.Subscribe(this, &CameraAnimator::ShowGenerator);
    WheelController::GameWheel()->spinEvent.Subscribe(this, &CameraAnimator::ShowWheel);
}

}  // namespace sw::Game
