#pragma once

#include "engine/ui/document/value_element.h"

namespace sw::Doc {

/// The value is kept within the range. Children stand to the right of the track.
class Slider : public ValueElement<float> {
public:
    static void Describe(TypeBuilder<Slider>& type);

    explicit Slider(std::string text = {}, float itsLow = 0, float itsHigh = 1);

    float Low() const { return low; }
    float High() const { return high; }
    /// Raises `changed` if the value has to move.
    void SetRange(float newLow, float newHigh);

private:
    float Constrain(float wanted) const override;
    void ShowValue() override;
    std::string ShownText() const override { return StripRichText(Text()); }
    bool TakesTap(Vec2 position) const override;
    void OnTap(Vec2 position) override;
    bool BeginDrag(const Touch& touch) override;
    void OnDrag(const Touch& touch) override;
    void MoveTo(float screenX, const Rect& trackOnScreen);

    float low;
    float high;
    std::shared_ptr<Element> input;
    std::shared_ptr<Element> track;
    std::shared_ptr<Element> fill;
    std::shared_ptr<Element> thumb;
    /// Where the track was when the drag began: the slider may well move or rescale the panel it is on.
    Rect draggedTrack;
};

}  // namespace sw::Doc
