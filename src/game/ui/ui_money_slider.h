#pragma once

#include "engine/scene/component.h"

namespace sw {
class Animator;
}

namespace sw::Game {

/// A marker that swings between two bonuses.
class UIMoneySlider : public Component {
public:
    static void Describe(TypeBuilder<UIMoneySlider>& type);

    /// The value under the marker.
    float BonusMultiplier() const { return Lerp(minBonus, maxBonus, bonusDt); }

    /// Its state "Slide" is posed at `bonusDt`, and should have a speed of 0.
    Ref<Animator> sliderAnim;
    /// Crossings a second.
    float movementSpeed = 1.5f;
    float minBonus = 1;
    float maxBonus = 4;
    bool isAnimating = true;
    /// Where the marker is, from 0 to 1.
    float bonusDt = 0;

private:
    enum class Phase { Rising, Falling };

    void OnFrame() override;
    void Swing(float step);

    Phase phase = Phase::Rising;
};

}  // namespace sw::Game
