/*
 * Switches a toggle on or off, shows the state through objects and a sliding knob, and keeps the
 * toggles of a group exclusive. Taps and setters meet in Change, which turns off the other members
 * before raising its own event. The knob is not moved there: OnLateFrame slides it towards the
 * side that `isOn` names.
 */
#include "engine/ui/toggle.h"

#include "base/clock.h"
#include "engine/ui/ui_rect.h"

namespace sw {
namespace {

// From one end to the other.
constexpr float slideSeconds = 0.1f;

}  // namespace

void ToggleGroup::Describe(TypeBuilder<ToggleGroup>& type) {
    type.Base<Component>();
    type.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

void Toggle::Describe(TypeBuilder<Toggle>& type) {
    type.Base<Control>();
    type.Property("isOn", &Toggle::IsOn, &Toggle::SetIsOnWithoutNotify);
    type.Property("group", &Toggle::Group, &Toggle::SetGroup);
    type.Field("onValueChanged", &Toggle::onValueChanged);
    type.Field("whenOn", &Toggle::whenOn);
    type.Field("whenOff", &Toggle::whenOff);
    type.Field("knob", &Toggle::knob);
    type.Field("knobTravel", &Toggle::knobTravel);
    type.Action("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::SetGroup(Ref<ToggleGroup> value) {
    // Also drops members that no longer exist, so the list does not fill up with empty references.
    if (group) std::erase_if(group->members, [this](const Ref<Toggle>& member) { return !member || member == this; });
    group = value;
    if (group) group->members.push_back(this);
}

void Toggle::OnPointerClick(const Touch&) {
    if (AcceptsInput() && !(isOn && group && !group->allowSwitchOff)) SetIsOn(!isOn);
}

void Toggle::Change(bool value, bool notify) {
    if (std::exchange(isOn, value) == value) return;
    if (IsActiveAndEnabled()) Show();
    if (value && group) {
        // Loops over a copy, since a handler raised by a member may change the group. The inner
        // calls pass false and so never come back to this loop.
        for (const Ref<Toggle>& member : std::vector(group->members)) {
            if (member && member != this) member->Change(false, notify);
        }
    }
    if (notify) onValueChanged.Raise(value);
}

void Toggle::Show() {
    if (whenOn) whenOn->SetActive(isOn);
    if (whenOff) whenOff->SetActive(!isOn);
}

void Toggle::OnEnabled() {
    Show();
    // Jumps to its end, so that a toggle does not slide when it first appears.
    if (knob) knob->SetAt({isOn ? knobTravel : -knobTravel, knob->At().y});
}

void Toggle::OnLateFrame() {
    if (!knob) return;
    const Vec2 at = knob->At();
    const float target = isOn ? knobTravel : -knobTravel;
    // With a travel of 20 and a frame of 0.02 seconds the step is 8, so the 40 units take five
    // frames.
    const float step = 2 * knobTravel * Clock::UnscaledDeltaTime() / slideSeconds;
    if (at.x != target) knob->SetAt({MoveTowards(at.x, target, step), at.y});
}

}  // namespace sw
