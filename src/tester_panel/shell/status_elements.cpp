/*
 * Implements a labelled on/off box and a progress bar for the panel. The box keeps its state in a
 * style class alone. The bar is a fill element inside a track, and its setters store a value and
 * restyle the two at once, with both the percent and the direction setter ending in
 * `SetNormalizedValue`.
 */
#include "tester_panel/shell/status_elements.h"

#include "base/rounding.h"
#include "tester_panel/shell/ui_styles.h"

namespace sw::Halvex::TesterGUI {
namespace {

constexpr Color fillColor{0, 0.65f, 0, 0.65f};
constexpr Color trackColor{0, 0.3f, 0, 0.3f};
constexpr Color warningFillColor{0.65f, 0.5990196f, 0.010196079f, 0.65f};
constexpr Color warningTrackColor{0.3f, 0.2764706f, 0.0047058826f, 0.3f};
constexpr float fillInset = 1;
constexpr float trackMargin = 10;
constexpr float inactiveOpacity = 0.4f;

}  // namespace

BoolStatusDisplay::BoolStatusDisplay(std::string text, bool initialValue) : Element(UIStyles::statusBoxInactive) {
    AddNew<Doc::Label>(std::move(text));
    SetValue(initialValue);
}

bool BoolStatusDisplay::Value() const {
    return HasClass(UIStyles::statusBoxActive);
}

void BoolStatusDisplay::SetValue(bool value) {
    // The inactive class from the constructor stays on, and the active one is laid over it.
    SetClass(UIStyles::statusBoxActive, value);
}

ProgressBar::ProgressBar(IElementFactory& factory, const std::string& title)
    : label(factory.GetLabel(title)), boxParent(factory.GetLabel("")), box(boxParent->AddNew()) {
    boxParent->EditStyle().margin.bottom = trackMargin;
    Doc::Style& fill = box->EditStyle();
    // Absolute placement lets the inset at top and bottom stretch the fill over the track's
    // height.
    fill.position = Doc::Position::Absolute;
    fill.top = fill.bottom = fillInset;
    SetText(title);
    SetIsWarning(false);
    SetRightToLeft(false);
    Add(label);
    Add(boxParent);
}

void ProgressBar::SetText(std::string text) {
    // Tested before the text is moved away in the next statement.
    label->SetDisplayed(!text.empty());
    label->SetText(std::move(text));
}

void ProgressBar::SetRightToLeft(bool value) {
    rightToLeft = value;
    Doc::Style& fill = box->EditStyle();
    (rightToLeft ? fill.right : fill.left) = fillInset;
    (rightToLeft ? fill.left : fill.right).Unset();
    // The width depends on the direction, so it has to be worked out again.
    SetNormalizedValue(normalizedValue);
}

void ProgressBar::SetIsWarning(bool value) {
    isWarning = value;
    box->EditStyle().backgroundColor = isWarning ? warningFillColor : fillColor;
    boxParent->EditStyle().backgroundColor = isWarning ? warningTrackColor : trackColor;
}

int ProgressBar::Percent() const {
    return RoundToInt(normalizedValue * 100);
}

void ProgressBar::SetPercent(int percent) {
    SetNormalizedValue(static_cast<float>(percent) / 100);
}

void ProgressBar::SetNormalizedValue(float value) {
    // Out-of-range input is clamped: `SetPercent(150)` gives 1, and `Percent` then returns 100.
    normalizedValue = Clamp01(value);
    const float percent = normalizedValue * 100;
    // At 30 percent the fill is 30 wide from the left, but 70 wide from the right.
    box->EditStyle().width = Doc::Length::Percent(rightToLeft ? 100 - percent : percent);
}

void ProgressBar::SetIsActive(bool value) {
    isActive = value;
    // Changes the look alone; an inactive bar still takes new values.
    EditStyle().opacity = isActive ? 1 : inactiveOpacity;
}

}  // namespace sw::Halvex::TesterGUI
