/*
 * Sweeps a marker value back and forth between 0 and 1 and poses the animator's state at it.
 */
#include "game/ui/ui_money_slider.h"

#include "base/clock.h"
#include "engine/animation/animator.h"

namespace sw::Game {

void UIMoneySlider::Describe(TypeBuilder<UIMoneySlider>& type) {
    type.Base<Component>();
    type.Field("sliderAnim", &UIMoneySlider::sliderAnim);
    type.Field("movementSpeed", &UIMoneySlider::movementSpeed);
    type.Field("minBonus", &UIMoneySlider::minBonus);
    type.Field("maxBonus", &UIMoneySlider::maxBonus);
    type.Field("isAnimating", &UIMoneySlider::isAnimating);
}

void UIMoneySlider::OnFrame() {
    if (isAnimating) Swing(Clock::DeltaTime() * movementSpeed);
    // Runs even while the swing is halted, so the pose stays at the last marker position.
    sliderAnim->Play("Slide", bonusDt);
}

void UIMoneySlider::Swing(float step) {
    if (phase == Phase::Rising) {
        // The clamp makes the exact comparison below hold: from 0.98, a step of 0.05 gives 1, not
        // 1.03, and the direction turns.
        bonusDt = std::min(bonusDt + step, 1.0f);
        if (bonusDt == 1) phase = Phase::Falling;
    } else {
        bonusDt = std::max(bonusDt - step, 0.0f);
        if (bonusDt == 0) phase = Phase::Rising;
    }
}

}  // namespace sw::Game
