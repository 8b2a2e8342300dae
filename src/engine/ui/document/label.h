#pragma once

#include <functional>
#include <string>

#include "engine/ui/document/element.h"

namespace sw::Doc {

class TextElement : public Element {
public:
    static void Describe(TypeBuilder<TextElement>& type);

    const std::string& Text() const { return text; }
    void SetText(std::string newText);
    /// Whether tags such as `<color=#888888>` count (render/rich_text.h), as they do at first.
    void SetRich(bool value);

protected:
    TextElement(std::string_view className, std::string itsText);

    Vec2 MeasureContent(float maxWidth) override;
    void PaintContent(Painter& painter, const Rect& inner) override;
    std::string ShownText() const override;

private:
    TextStyle OwnTextStyle() const;

    std::string text;
    bool rich = true;
    TextLayout layout;
};

/// One line high when empty.
class Label : public TextElement {
public:
    explicit Label(std::string itsText = {}) : TextElement("label", std::move(itsText)) {}
};

class Button : public TextElement {
public:
    explicit Button(std::string itsText = {}, std::function<void()> onClick = {});

protected:
    bool TakesTap(Vec2) const override { return true; }
};

/// The text properties of a resolved style, for an element that draws text of its own.
TextStyle TextStyleOf(const Style& style);

}  // namespace sw::Doc
