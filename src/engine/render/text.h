#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/enum.h"
#include "base/geometry.h"
#include "engine/render/font.h"
#include "engine/render/rich_text.h"

namespace sw {

enum class TextAlign { Left, Center, Right };
SW_DESCRIBE_ENUM(TextAlign, Left, Center, Right)

enum class VerticalAlign { Top, Middle, Bottom };
SW_DESCRIBE_ENUM(VerticalAlign, Top, Middle, Bottom)

/// All that decides where glyphs go. Colours are in `TextPaint`, so changing them costs no layout.
struct TextStyle {
    Font font = Font::Body;
    /// The em, in the caller's units.
    float size = 32;
    bool bold = false;
    bool italic = false;
    bool rich = true;
    bool wrap = true;
    /// Cuts what leaves the box, and ends it with "…".
    bool ellipsis = false;
    /// Shrinks the text, down to `minSize`, until it fits the box without a broken word.
    bool fit = false;
    float minSize = 0;
    TextAlign align = TextAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    /// A factor on the line height, which is 1.25 em.
    float lineSpacing = 1;
    /// In ems.
    float letterSpacing = 0;

    bool operator==(const TextStyle&) const = default;
};

/// Lengths are in the units of the text's size. Outline and softness together reach at most 0.18 em.
struct TextPaint {
    Color color;
    /// Shades the text from `color` at the top of each line to this at its baseline.
    std::optional<Color> bottomColor;
    float outlineWidth = 0;
    Color outlineColor = Colors::black;
    Color shadowColor = Colors::clear;
    Vec2 shadowOffset;
    float shadowSoftness = 0;
};

struct PlacedGlyph {
    const Glyph* glyph = nullptr;
    /// On the baseline.
    Vec2 pen;
    float size = 0;
    float advance = 0;
    bool thickened = false;
    bool italic = false;
    bool strike = false;
    std::optional<Color> color;
};

/// Text placed in a box. Positions count from the box's bottom left corner, y up. Needs no graphics card.
class TextLayout {
public:
    /// Does nothing when the arguments are those of the last call, so call it every frame. An infinite side of `box`
    /// takes the text's own extent.
    void Set(std::string_view text, const TextStyle& style, Vec2 box = {infinity, infinity});

    /// Of the lines themselves, which may exceed the box. Empty text is one line high.
    Vec2 Size() const { return extent; }
    /// Less than the style's size when the text was fitted.
    float FontSize() const { return fontSize; }
    int LineCount() const { return static_cast<int>(lines.size()); }
    /// One for each character, line breaks included and tags not.
    std::span<const PlacedGlyph> Glyphs() const { return glyphs; }

    /// A line-high rectangle without width, before character `index`; after the last one for any higher index.
    Rect CaretAt(int index) const;
    /// The caret position nearest to `point`.
    int IndexAt(Vec2 point) const;

private:
    struct Line {
        int begin = 0;
        int end = 0;
        float width = 0;
        float height = 0;
        float size = 0;
        /// The bottom left corner.
        Vec2 origin;
    };

    /// Returns whether the text fits the box with whole words.
    bool Flow(float size);
    void Shape();
    Line MeasureLine(int begin, int end) const;
    void MeasureExtent();
    void ShrinkToFit();
    void CutToBox();
    void Place();

    std::string text;
    TextStyle style;
    Vec2 box;
    float fontSize = 0;
    Vec2 extent;
    std::vector<StyledCharacter> characters;
    std::vector<PlacedGlyph> glyphs;
    std::vector<Line> lines;
};

/// The size that `text` wants when lines may be `maxWidth` long; `fit` and `ellipsis` are ignored.
Vec2 MeasureText(std::string_view text, const TextStyle& style, float maxWidth = infinity);

}  // namespace sw
