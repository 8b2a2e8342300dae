#include "engine/ui/document/label.h"

#include "base/type_builder.h"
#include "engine/render/painter.h"

namespace sw::Doc {

TextStyle TextStyleOf(const Style& style) {
    return {.font = style.font,
            .size = style.fontSize,
            .bold = style.bold,
            .italic = style.italic,
            .wrap = style.wrap,
            .align = style.textAlign,
            .verticalAlign = VerticalAlign::Middle};
}

void TextElement::Describe(TypeBuilder<TextElement>& type) {
    type.Base<Element>();
    type.Property("text", &TextElement::Text, &TextElement::SetText);
    type.Setter("rich", &TextElement::SetRich);
}

TextElement::TextElement(std::string_view className, std::string itsText)
    : Element(className), text(std::move(itsText)) {}

void TextElement::SetText(std::string newText) {
    if (newText == text) return;
    text = std::move(newText);
    InvalidateLayout();
}

void TextElement::SetRich(bool value) {
    if (std::exchange(rich, value) != value) InvalidateLayout();
}

TextStyle TextElement::OwnTextStyle() const {
    TextStyle textStyle = TextStyleOf(ResolvedStyle());
    textStyle.rich = rich;
    return textStyle;
}

Vec2 TextElement::MeasureContent(float maxWidth) {
    return MeasureText(text, OwnTextStyle(), maxWidth);
}

void TextElement::PaintContent(Painter& painter, const Rect& inner) {
    layout.Set(text, OwnTextStyle(), inner.Size());
    painter.DrawText(layout, inner.min, {.color = ResolvedStyle().color});
}

std::string TextElement::ShownText() const {
    return rich ? StripRichText(text) : text;
}

Button::Button(std::string itsText, std::function<void()> onClick) : TextElement("button", std::move(itsText)) {
    if (onClick) clicked.Subscribe(std::move(onClick));
}

}  // namespace sw::Doc
