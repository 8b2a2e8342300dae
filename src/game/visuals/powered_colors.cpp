/*
 * Dims sprites, images and shadows when their component is created, then fades them as the
 * generator changes state. The targets are collected once in OnCreated, so a child added later
 * keeps its own colour. OnStarted ties the generator's onReady and onReset to SetPowered, which
 * stops the component's running fades and starts new ones through FadeColors. The generator has to
 * be set by then.
 */
#include "game/visuals/powered_colors.h"

#include "engine/animation/tween.h"
#include "engine/render/flat_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/power_generator.h"

namespace sw::Game {
namespace {

/// The fades belong to `owner`, so that cancelling its tweens stops them all.
template <class Colored>
void FadeColors(Owner owner, const std::vector<Ref<Colored>>& targets, Color to, float seconds) {
    for (const Ref<Colored>& target : targets) {
        if (!target) continue;
        // The fade starts from the colour of the moment, so one that breaks off another goes on
        // without a jump. From 0.2 to 1, half the progress gives 0.6. The target is tested again
        // at each step because it can go away during the fade.
        Tween::Value(owner, 0, 1, seconds, [target, from = target->color, to](float progress) {
            if (target) target->color = progress < 1 ? Lerp(from, to, progress) : to;
        });
    }
}

}  // namespace

void PrizeWheelPower::Describe(TypeBuilder<PrizeWheelPower>& type) {
    type.Base<Component>();
    type.Field("generator", &PrizeWheelPower::generator);
    type.Field("activeColor", &PrizeWheelPower::activeColor);
    type.Field("inactiveColor", &PrizeWheelPower::inactiveColor);
    type.Field("transitionTime", &PrizeWheelPower::transitionTime);
}

void PrizeWheelPower::OnCreated() {
    spriteRenderers = Object().GetComponentsInChildren<SpriteRenderer>(Inactive::Include);
    for (const auto& sprite : spriteRenderers) sprite->color = inactiveColor;
}

void PrizeWheelPower::OnStarted() {
    generator->onReady.Subscribe(this, [this] { SetPowered(true); });
    generator->onReset.Subscribe(this, [this] { SetPowered(false); });
}

void PrizeWheelPower::SetPowered(bool on) {
    // Otherwise an older fade would go on writing the same colours against the new one.
    Tween::StopAll(this);
    FadeColors(this, spriteRenderers, on ? activeColor : inactiveColor, transitionTime);
}

void SpinButtonPower::Describe(TypeBuilder<SpinButtonPower>& type) {
    type.Base<Component>();
    type.Field("generator", &SpinButtonPower::generator);
    type.Field("spinButton", &SpinButtonPower::spinButton);
    type.Field("activeImageColor", &SpinButtonPower::activeImageColor);
    type.Field("inactiveImageColor", &SpinButtonPower::inactiveImageColor);
    type.Field("activeShadowColor", &SpinButtonPower::activeShadowColor);
    type.Field("inactiveShadowColor", &SpinButtonPower::inactiveShadowColor);
    type.Field("transitionTime", &SpinButtonPower::transitionTime);
}

void SpinButtonPower::OnCreated() {
    images = Object().GetComponentsInChildren<Image>();
    shadows = Object().GetComponentsInChildren<Shadow>();
    for (const auto& image : images) image->color = inactiveImageColor;
    for (const auto& shadow : shadows) shadow->color = inactiveShadowColor;
    spinButton->interactable = false;
}

void SpinButtonPower::OnStarted() {
    generator->onReady.Subscribe(this, [this] { SetPowered(true); });
    generator->onReset.Subscribe(this, [this] { SetPowered(false); });
}

void SpinButtonPower::SetPowered(bool on) {
    // The flag changes at once, while the colours take `transitionTime`.
    spinButton->interactable = on;
    // One call ends the fades of images and shadows alike, so it has to come before both new ones.
    Tween::StopAll(this);
    FadeColors(this, images, on ? activeImageColor : inactiveImageColor, transitionTime);
    FadeColors(this, shadows, on ? activeShadowColor : inactiveShadowColor, transitionTime);
}

}  // namespace sw::Game
