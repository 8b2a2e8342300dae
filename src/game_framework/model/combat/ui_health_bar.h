#pragma once

#include "base/enum.h"
#include "engine/scene/component.h"

namespace sw {
class Slider;
class Text;
}  // namespace sw

namespace sw::KVT {

class Damageable;

/// A damageable's health as a slider and whole numbers, such as over a character's head.
class UIHealthBar : public Component {
public:
    enum class HealthMode { FIND_IN_PARENT = 0, SET_MANUALLY = 1, SET_BY_CODE = 2 };

    static void Describe(TypeBuilder<UIHealthBar>& type);

    /// Shows this one from now on, and no longer the last.
    void SetHealth(Ref<Damageable> damageable);

    HealthMode mode = HealthMode::FIND_IN_PARENT;
    /// Hides the bar's object on death; nothing shows it again.
    bool hideWhenDead = false;
    Ref<Damageable> health;
    Ref<Slider> slider;
    Ref<Text> healthNumber;
    Ref<Text> maxHealthNumber;
    Ref<Damageable> damageable;

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override { DestroyReferences(); }

private:
    void Refresh();
    void OnDeath();
    void SetHealth(double amount);
    void SetMaxHealth(double amount);
    void SetSlider(float value);
    void AddReferences();
    void DestroyReferences();
};

SW_DESCRIBE_ENUM(UIHealthBar::HealthMode, FIND_IN_PARENT, SET_MANUALLY, SET_BY_CODE)

}  // namespace sw::KVT
