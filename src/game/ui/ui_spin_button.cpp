/*
 * Turns a full charge into a wheel spin, pressed by the player or by an animated hand. When the
 * generator is ready the button is enabled, and under an active autospin a hand press is
 * requested. That request waits on a timer, then plays the hand's animation, whose event finally
 * runs the stored callback. Both ways end in the same OnClick, where the button's interactable
 * flag lets one press through for each charge.
 */
#include "game/ui/ui_spin_button.h"

#include "engine/animation/animator.h"
#include "engine/ui/button.h"
#include "game/power_generator.h"
#include "game/sound_manager.h"
#include "game/wheel/wheel_controller.h"
#include "game_framework/core/timing/simple_timer.h"
#include "game_framework/core/util/haptic_util.h"
#include "game_framework/model/gateway/timed_upgrade.h"

namespace sw::Game {
namespace {

constexpr float handWaitSeconds = 1;

}  // namespace

void UISpinButton::Describe(TypeBuilder<UISpinButton>& type) {
    type.Base<Component>();
    type.Field("wheel", &UISpinButton::wheel);
    type.Field("generator", &UISpinButton::generator);
    type.Action("OnClick", &UISpinButton::OnClick);
}

void UISpinButton::OnStarted() {
    button = GetComponent<Button>();
    autospin = KVT::TimedUpgradeManager::Get("autospin");
    generator->onReady.Subscribe(this, &UISpinButton::OnGeneratorReady);
    // Bought while the charge is full, it would otherwise wait for a spin by hand.
    if (autospin) autospin->onBegin.Subscribe(this, &UISpinButton::OnAutospinBegun);
}

void UISpinButton::OnGeneratorReady() {
    button->interactable = true;
    if (autospin && autospin->isActive) PressSoon();
}

void UISpinButton::OnAutospinBegun() {
    // The upgrade can begin with no charge to spend or just after a press, and then
    // OnGeneratorReady asks for the next press instead.
    if (button->interactable && generator->IsReady()) PressSoon();
}

void UISpinButton::PressSoon() {
    UIHandClickAnimation::ShowSoon(WhileAlive(this, [this] { OnClick(); }));
}

void UISpinButton::OnClick() {
    // Whoever presses second, the player or the delayed hand, is stopped here, so one charge gives
    // one spin.
    if (!button->interactable) return;
    button->interactable = false;
    generator->UsePower();
    wheel->StartSpin(false);
    KVT::HapticUtil::Haptic(HapticKind::HeavyImpact);
    SoundManager::PlaySound("click.spin");
}

void UIHandClickAnimation::Describe(TypeBuilder<UIHandClickAnimation>& type) {
    type.Base<Component>();
    type.Action("OnClick", &UIHandClickAnimation::OnClick);
}

void UIHandClickAnimation::OnStarted() {
    anim = GetComponent<Animator>();
}

void UIHandClickAnimation::ShowSoon(std::function<void()> onPress) {
    KVT::SimpleTimer::Create(handWaitSeconds, [onPress = std::move(onPress)] {
        // The hand is looked up when the wait is over, and if there is none by then, the press is
        // dropped.
        if (const auto hand = Instance()) hand->Show(onPress);
    });
}

void UIHandClickAnimation::Show(std::function<void()> onPress) {
    // Only kept here; it runs when the animation reaches its event.
    callback = std::move(onPress);
    anim->Play("Click");
}

void UIHandClickAnimation::OnClick() {
    // A copy, since the press may lead to another `Show`.
    if (const auto press = callback) press();
}

}  // namespace sw::Game
