/*
 * Keeps a slider and two number texts in step with one damageable. Whichever step picks the
 * target, by `mode`, binding goes through the public `SetHealth`, which subscribes to its events.
 * `Refresh` and `OnDeath` then run from those events until a rebind or destruction unsubscribes.
 */
#include "game_framework/model/combat/ui_health_bar.h"

#include "base/format.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game_framework/model/combat/damageable.h"

namespace sw::KVT {

void UIHealthBar::Describe(TypeBuilder<UIHealthBar>& type) {
    type.Base<Component>();
    type.Field("mode", &UIHealthBar::mode);
    type.Field("hideWhenDead", &UIHealthBar::hideWhenDead);
    type.Field("health", &UIHealthBar::health);
    type.Field("slider", &UIHealthBar::slider);
    type.Field("healthNumber", &UIHealthBar::healthNumber);
    type.Field("maxHealthNumber", &UIHealthBar::maxHealthNumber);
}

void UIHealthBar::SetHealth(Ref<Damageable> shown) {
    if (!shown) throw ArgumentError("A health bar needs a damageable to show.");
    // Unsubscribing reads the old `damageable`, so it must come before the assignment, or the bar
    // would stay subscribed to the old target. Setting the same target again leaves one
    // subscription.
    DestroyReferences();
    damageable = shown;
    AddReferences();
    Refresh();
}

void UIHealthBar::OnCreated() {
    if (mode == HealthMode::SET_MANUALLY && health) SetHealth(health);
}

void UIHealthBar::OnStarted() {
    if (mode != HealthMode::FIND_IN_PARENT) return;
    health = Object().GetComponentInParent<Damageable>();
    if (health) SetHealth(health);
}

void UIHealthBar::Refresh() {
    SetHealth(damageable->health);
    SetMaxHealth(damageable->maxHealth);
    // A zero maximum shows a full bar instead of dividing by zero.
    SetSlider(damageable->maxHealth == 0 ? 1 : static_cast<float>(damageable->health / damageable->maxHealth));
}

void UIHealthBar::OnDeath() {
    if (hideWhenDead) Object().SetActive(false);
}

void UIHealthBar::SetHealth(double amount) {
    if (healthNumber) healthNumber->SetText(Format("{0:n0}", amount));
}

void UIHealthBar::SetMaxHealth(double amount) {
    if (maxHealthNumber) maxHealthNumber->SetText(Format("{0:n0}", amount));
}

void UIHealthBar::SetSlider(float value) {
    // A ratio of 1.5 fills the slider to 1, while the number text still shows the unclamped
    // amount.
    if (slider) slider->SetValue(std::clamp(value, 0.f, 1.f));
}

void UIHealthBar::AddReferences() {
    if (!damageable) return;
    damageable->onValueChanged.Subscribe(this, &UIHealthBar::Refresh);
    damageable->onDeath.Subscribe(this, &UIHealthBar::OnDeath);
}

void UIHealthBar::DestroyReferences() {
    // Nothing is bound before the first `SetHealth`, yet that call and destruction both come
    // through here.
    if (!damageable) return;
    damageable->onValueChanged.Unsubscribe(this, &UIHealthBar::Refresh);
    damageable->onDeath.Unsubscribe(this, &UIHealthBar::OnDeath);
}

}  // namespace sw::KVT
