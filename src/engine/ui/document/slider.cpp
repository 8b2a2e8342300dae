/*
 * Turns a horizontal screen position on the track into a value between low and high, and shows the
 * value as a percentage of the track's width. Taps and drags both end in MoveTo, whose SetValue
 * applies Constrain and then ShowValue.
 */
#include "engine/ui/document/slider.h"

#include <cmath>

#include "base/type_builder.h"

namespace sw::Doc {

void Slider::Describe(TypeBuilder<Slider>& type) {
    type.Base<Element>();
    type.Property("text", &Slider::Text, &Slider::SetText);
    type.Property(
        "range", [](const Slider& slider) { return Vec2(slider.low, slider.high); },
        [](Slider& slider, Vec2 range) { slider.SetRange(range.x, range.y); });
    type.Property("value", &Slider::Value, &Slider::SetValue);
}

Slider::Slider(std::string text, float itsLow, float itsHigh) : ValueElement("slider"), low(itsLow), high(itsHigh) {
    AddCaption(std::move(text));
    input = AddPart("slider-input");
    track = input->AddNew("slider-track");
    fill = track->AddNew("slider-fill");
    thumb = track->AddNew("slider-thumb");
    SetValueWithoutNotify(low);
}

void Slider::SetRange(float newLow, float newHigh) {
    low = newLow;
    high = newHigh;
    // Setting the same value again clamps it to the new range, and redraws its share even if it
    // stays.
    SetValue(Value());
}

float Slider::Constrain(float wanted) const {
    // NaN would pass through the clamp, so it becomes low. The range may run backwards, such as 10
    // to 0, but clamp needs its bounds in order.
    return std::isnan(wanted) ? low : std::clamp(wanted, std::min(low, high), std::max(low, high));
}

void Slider::ShowValue() {
    const Length share = Length::Percent(100 * InverseLerp(low, high, Value()));
    fill->EditStyle().width = share;
    thumb->EditStyle().left = share;
}

bool Slider::TakesTap(Vec2 position) const {
    return input->ScreenRect().Contains(position);
}

void Slider::OnTap(Vec2 position) {
    MoveTo(position.x, track->ScreenRect());
}

bool Slider::BeginDrag(const Touch& touch) {
    const Vec2 travel = glm::abs(touch.position - touch.pressPosition);
    draggedTrack = track->ScreenRect();
    // Only a mostly horizontal drag that began on the input is taken.
    return travel.x >= travel.y && TakesTap(touch.pressPosition);
}

void Slider::OnDrag(const Touch& touch) {
    MoveTo(touch.position.x, draggedTrack);
}

void Slider::MoveTo(float screenX, const Rect& trackOnScreen) {
    // On a track from 100 to 300, x = 150 is a quarter, which in a range of 0 to 10 gives 2.5.
    SetValue(std::lerp(low, high, InverseLerp(trackOnScreen.min.x, trackOnScreen.max.x, screenX)));
}

}  // namespace sw::Doc
