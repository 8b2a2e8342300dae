/*
 * Declares the two status elements that sections get behind the interfaces `IBoolStatusDisplay`
 * and `IProgressBar`. Each is itself a document element, so `GetVisualElement` hands out the
 * object itself.
 */
#pragma once

#include <memory>
#include <string>

#include "framework/tester/element_factory.h"

namespace sw::Halvex::TesterGUI {

class BoolStatusDisplay final : public Doc::Element, public IBoolStatusDisplay {
public:
    explicit BoolStatusDisplay(std::string text, bool initialValue = false);

    bool Value() const override;
    void SetValue(bool value) override;
    // The object must already be owned by a `shared_ptr`, so this cannot be called from the
    // constructor.
    std::shared_ptr<Doc::Element> GetVisualElement() override { return shared_from_this(); }
};

class ProgressBar final : public Doc::Element, public IProgressBar {
public:
    ProgressBar(IElementFactory& factory, const std::string& title);

    std::string Text() const override { return label->Text(); }
    void SetText(std::string text) override;
    bool RightToLeft() const override { return rightToLeft; }
    /// From the right, the bar fills what is left to do.
    void SetRightToLeft(bool value) override;
    bool IsWarning() const override { return isWarning; }
    void SetIsWarning(bool value) override;
    int Percent() const override;
    void SetPercent(int percent) override;
    float NormalizedValue() const override { return normalizedValue; }
    void SetNormalizedValue(float value) override;
    bool IsActive() const override { return isActive; }
    void SetIsActive(bool value) override;
    std::shared_ptr<Doc::Element> GetVisualElement() override { return shared_from_this(); }

private:
    std::shared_ptr<Doc::Label> label;
    /// The track, and the fill in it.
    std::shared_ptr<Doc::Label> boxParent;
    // Has to stay declared after `boxParent`: members are initialized in this order, and the
    // constructor creates the fill through the track.
    std::shared_ptr<Doc::Element> box;
    bool rightToLeft = false;
    // Kept between 0 and 1 by `SetNormalizedValue`, and independent of the direction.
    float normalizedValue = 0;
    bool isWarning = false;
    bool isActive = true;
};

}  // namespace sw::Halvex::TesterGUI
