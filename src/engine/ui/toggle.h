#pragma once

#include <vector>

#include "base/event.h"
#include "engine/ui/control.h"

namespace sw {

class Toggle;

/// Lets at most one of the toggles that name it be on.
class ToggleGroup final : public Component {
public:
    static void Describe(TypeBuilder<ToggleGroup>& type);

    /// Whether a tap may turn off the one that is on. Code always may.
    bool allowSwitchOff = false;

private:
    friend class Toggle;

    std::vector<Ref<Toggle>> members;
};

class Toggle : public Control {
public:
    static void Describe(TypeBuilder<Toggle>& type);
    Toggle() { squash = 0.04f; }

    bool IsOn() const { return isOn; }
    /// Raises `onValueChanged` if the value changes, after that of the group's toggle that this turns off.
    void SetIsOn(bool value) { Change(value, true); }
    void SetIsOnWithoutNotify(bool value) { Change(value, false); }
    Ref<ToggleGroup> Group() const { return group; }
    void SetGroup(Ref<ToggleGroup> value);

    void OnPointerClick(const Touch& touch) override;

    Event<bool> onValueChanged;
    /// Active while the toggle is on, and while it is off.
    Ref<SceneObject> whenOn;
    Ref<SceneObject> whenOff;
    /// Slides to `knobTravel` right of its place when on, and as far left when off.
    Ref<UiRect> knob;
    float knobTravel = 0;

protected:
    void OnEnabled() override;

private:
    void OnLateFrame() override;
    void Change(bool value, bool notify);
    void Show();

    bool isOn = false;
    Ref<ToggleGroup> group;
};

}  // namespace sw
