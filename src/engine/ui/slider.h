#pragma once

#include "base/event.h"
#include "engine/ui/control.h"

namespace sw {

/// A value between two ends, from left to right. One that is not interactable is a progress bar.
class Slider : public Control {
public:
    static void Describe(TypeBuilder<Slider>& type);

    float Value() const { return Constrained(value); }
    /// Clamps, and raises `onValueChanged` if the value changes.
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    float NormalizedValue() const { return InverseLerp(minValue, maxValue, Value()); }

    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    void SetRange(float min, float max);

    void OnPointerDown(const Touch& touch) override;
    void OnPointerMove(const Touch& touch) override;
    bool BeginDrag(const Touch&) override { return IsPressed(); }

    Event<float> onValueChanged;
    bool wholeNumbers = false;
    /// The slider sets their anchors: the fill spans the value's share of its parent, the handle sits at the value.
    Ref<UiRect> fill;
    Ref<UiRect> handle;

protected:
    void OnEnabled() override { Show(); }

private:
    float Constrained(float raw) const;
    void Show();

    /// As authored it may lie outside the range, which can be read after it.
    float value = 0;
    float minValue = 0;
    float maxValue = 1;
};

}  // namespace sw
