/*
 * Sets style values on document elements and builds labels and spacers with fixed looks. The
 * larger helpers are made of the small setters, which write straight to the element's style, so
 * where two touch the same value the later call wins.
 */
#include "framework/utility/ui_element_extensions.h"

namespace sw::Halvex::Utility::UIElementExtensions {
namespace {

constexpr float smallFontSize = 10;
constexpr float smallOpacity = 0.65f;
constexpr float headerFontSize = 16;
constexpr float sidePadding = 4;
constexpr Color bubbleColor{0.35f, 0.35f, 0.35f, 0.35f};
constexpr int bubbleSpacing = 5;

// Touches left and right only; top and bottom keep what they had.
void PadSides(Doc::Element& element) {
    Doc::Sides<float>& padding = element.EditStyle().padding;
    padding.left = padding.right = sidePadding;
}

}  // namespace

// Returns its argument so that calls can nest, as in SetColor(SetFontSize(label, 12), color).
Doc::Label& SetFontSize(Doc::Label& label, float size) {
    label.EditStyle().fontSize = size;
    return label;
}

// Returns the base type, so the result for a label cannot be passed on to the setters that take a
// label.
Doc::Element& SetOpacity(Doc::Element& element, float opacity) {
    element.EditStyle().opacity = opacity;
    return element;
}

Doc::Label& SetColor(Doc::Label& label, Color color) {
    label.EditStyle().color = color;
    return label;
}

// With a null `content` the returned pointer is the label's only owner, so the label lasts only as
// long as the caller keeps it.
std::shared_ptr<Doc::Label> AddLabel(Doc::Element* content, std::string text) {
    auto label = std::make_shared<Doc::Label>(std::move(text));
    if (content) content->Add(label);
    return label;
}

std::shared_ptr<Doc::Label> AddLabelSmall(Doc::Element* content, std::string text) {
    auto label = AddLabel(content, std::move(text));
    SetFontSize(*label, smallFontSize);
    SetOpacity(*label, smallOpacity);
    PadSides(*label);
    return label;
}

std::shared_ptr<Doc::Label> AddLabelHeader(Doc::Element* content, std::string text) {
    auto label = AddLabel(content, std::move(text));
    SetFontSize(*label, headerFontSize);
    return label;
}

std::shared_ptr<Doc::Element> AddSpace(Doc::Element& content, int height) {
    auto space = content.AddNew();
    space->EditStyle().height = static_cast<float>(height);
    return space;
}

void MakeElementBubble(Doc::Element& element) {
    element.EditStyle().backgroundColor = bubbleColor;
    element.EditStyle().overflow = Doc::Overflow::Hidden;
    SetBorderRadius(element, bubbleSpacing);
    SetPadding(element, bubbleSpacing);
    SetMargin(element, bubbleSpacing);
    // Has to follow SetPadding, which would overwrite the sides. The padding is first 5 all round,
    // then 4 on the left and right, while the top and bottom stay at 5.
    PadSides(element);
}

void SetBorder(Doc::Element& element, int width) {
    SetBorderWidth(element, static_cast<float>(width));
}

void SetBorderWidth(Doc::Element& element, float width) {
    element.EditStyle().borderWidth = width;
}

void SetBorderColor(Doc::Element& element, Color color) {
    element.EditStyle().borderColor = color;
}

void SetBorderRadius(Doc::Element& element, int radius) {
    element.EditStyle().borderRadius = static_cast<float>(radius);
}

void SetPadding(Doc::Element& element, int padding) {
    element.EditStyle().padding = static_cast<float>(padding);
}

void SetMargin(Doc::Element& element, int margin) {
    element.EditStyle().margin = static_cast<float>(margin);
}

}  // namespace sw::Halvex::Utility::UIElementExtensions
