#pragma once

#include <optional>
#include <string>

#include "engine/render/text.h"
#include "engine/ui/graphic.h"

namespace sw {

/// A label with rich text (see `ParseRichText`), on a screen canvas or on one in the world.
class Text : public Graphic {
public:
    static void Describe(TypeBuilder<Text>& type);

    const std::string& GetText() const { return text; }
    void SetText(std::string_view value);
    const TextStyle& Style() const { return style; }
    void SetStyle(const TextStyle& value);

    /// For text fields: keeps the text on one line inside the rectangle, with a caret before character `index` if there
    /// is one. Without a caret, a text too long for the rectangle ends in "…".
    void ShowAsField(std::optional<int> index);
    int CaretIndexAt(Vec2 screenPoint);

    void Paint(Painter& painter, const PaintContext& context) override;
    float PreferredWidth() override;
    float PreferredHeight(float width) override;
    std::string VisibleText() const override;

    /// Shades each line from `color` down to this.
    std::optional<Color> bottomColor;
    float outline = 0;
    Color outlineColor = Colors::black;

private:
    template <class Value>
    static void StyleField(TypeBuilder<Text>& type, std::string name, Value TextStyle::* member);
    void ForgetMeasurements();
    void KeepCaretInView(float width);
    void PaintCaret(Painter& painter, Vec2 origin) const;

    std::string text;
    TextStyle style{.size = 40, .align = TextAlign::Center, .verticalAlign = VerticalAlign::Middle};
    TextLayout layout;
    std::optional<float> measuredWidth;
    /// A width, and the height that it needs.
    std::optional<Vec2> measuredHeight;

    bool isField = false;
    std::optional<int> caret;
    double caretMovedAt = 0;
    float scroll = 0;
};

}  // namespace sw
