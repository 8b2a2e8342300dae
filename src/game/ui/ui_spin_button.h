#pragma once

#include <functional>
#include <memory>

#include "game_framework/core/singletons.h"

namespace sw {
class Animator;
class Button;
}  // namespace sw

namespace sw::KVT {
struct TimedUpgrade;
}

namespace sw::Game {

class PowerGenerator;
class WheelController;

/// Spends the charge on a spin. Bind its object's button to `OnClick`. It follows the generator from its start on, so
/// its object must be active before the first charge is full.
class UISpinButton : public Component {
public:
    static void Describe(TypeBuilder<UISpinButton>& type);

    void OnClick();

    Ref<WheelController> wheel;
    Ref<PowerGenerator> generator;

protected:
    void OnStarted() override;

private:
    void OnGeneratorReady();
    void OnAutospinBegun();
    void PressSoon();

    Ref<Button> button;
    std::shared_ptr<KVT::TimedUpgrade> autospin;
};

/// The hand that presses buttons for the player, with the state "Click" of its object's animator.
class UIHandClickAnimation : public KVT::SafeInstancedComponent<UIHandClickAnimation> {
public:
    static void Describe(TypeBuilder<UIHandClickAnimation>& type);

    /// Leaves the player a second to press first.
    static void ShowSoon(std::function<void()> onPress);
    /// `onPress` replaces that of a click that is still under way.
    void Show(std::function<void()> onPress);
    /// For the animation's event at the moment of the press.
    void OnClick();

protected:
    void OnStarted() override;

private:
    Ref<Animator> anim;
    std::function<void()> callback;
};

}  // namespace sw::Game
