/*
 * Keeps a number within a range and shows it by moving the anchors of `fill` and `handle`. Touches
 * are turned into a share of the track, then into a value for SetValue, which raises the event.
 * The stored number may be out of range until it is next set, so reads go through Constrained.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/ui/ui_rect.h"

namespace sw {

void Slider::Describe(TypeBuilder<Slider>& type) {
    type.Base<Control>();
    type.Field("minValue", &Slider::minValue);
    type.Field("maxValue", &Slider::maxValue);
    type.Field("wholeNumbers", &Slider::wholeNumbers);
    type.Property("value", &Slider::Value, [](Slider& self, float raw) {
        self.value = raw;
        self.Show();
    });
    type.Field("onValueChanged", &Slider::onValueChanged);
    type.Field("fill", &Slider::fill);
    type.Field("handle", &Slider::handle);
    type.Action("SetValue", &Slider::SetValue);
}

float Slider::Constrained(float raw) const {
    // Rounding comes before clamping, so a fractional end still holds: with a maximum of 3.5, 3.9
    // becomes 4 and then 3.5.
    if (wholeNumbers) raw = std::nearbyint(raw);
    // If the range is reversed, or `raw` is not a number, the result is `minValue`.
    return raw > minValue ? std::min(raw, std::max(minValue, maxValue)) : minValue;
}

void Slider::SetValue(float newValue) {
    const float before = Value();
    SetValueWithoutNotify(newValue);
    if (value != before) onValueChanged.Raise(value);
}

void Slider::SetValueWithoutNotify(float newValue) {
    value = Constrained(newValue);
    Show();
}

void Slider::SetRange(float min, float max) {
    minValue = min;
    maxValue = max;
    SetValueWithoutNotify(value);
}

void Slider::Show() {
    const float share = NormalizedValue();
    if (fill) fill->SetAnchors({Vec2(0), {share, 1}});
    if (!handle) return;
    handle->SetAnchors(Anchors::Point({share, 0.5f}));
    handle->SetPivot(Vec2(0.5f));
}

void Slider::OnPointerDown(const Touch& touch) {
    // The base call goes first because OnPointerMove does nothing unless IsPressed() is true.
    Control::OnPointerDown(touch);
    OnPointerMove(touch);
}

void Slider::OnPointerMove(const Touch& touch) {
    if (!IsPressed() || !AcceptsInput()) return;
    const UiRect& track = handle ? *handle->Object().Parent()->GetComponentInParent<UiRect>() : GetRect();
    const Rect area = track.LocalRect();
    // On a track from -100 to 100, a touch at 50 is a share of 0.75, which is 7.5 in a range of 0
    // to 10.
    SetValue(Lerp(minValue, maxValue, InverseLerp(area.min.x, area.max.x, track.FromScreen(touch.position).x)));
}

}  // namespace sw
