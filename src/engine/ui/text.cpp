/*
 * Holds a string and its style, measures them for layout and paints them, with an optional caret
 * for text fields. Measurements are cached until the text or style changes, and a change asks for
 * a new layout only if one of them had been used. Painting lays the text out for the actual area,
 * scrolls it to the caret if there is one, and draws from the shifted origin. ShowAsField sets the
 * caret and restarts its blinking.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "base/clock.h"
#include "engine/render/painter.h"
#include "engine/ui/ui_rect.h"

namespace sw {
namespace {

constexpr float caretWidth = 4;
// A full cycle, with the caret shown for the first half.
constexpr double blinkSeconds = 1;
/// Keeps rounding in the layout from wrapping a text that was given the width it asked for.
constexpr float widthAllowance = 0.05f;

}  // namespace

template <class Value>
void Text::StyleField(TypeBuilder<Text>& type, std::string name, Value TextStyle::* member) {
    type.Property(
        std::move(name), [member](Text& self) { return self.style.*member; },
        [member](Text& self, Value value) {
            // Goes through SetStyle rather than writing the member, so that cached measurements
            // are dropped when the value differs.
            TextStyle changed = self.style;
            changed.*member = value;
            self.SetStyle(changed);
        });
}

void Text::Describe(TypeBuilder<Text>& type) {
    type.Base<Graphic>();
    type.Property("text", &Text::GetText, &Text::SetText);
    StyleField(type, "font", &TextStyle::font);
    StyleField(type, "size", &TextStyle::size);
    StyleField(type, "bold", &TextStyle::bold);
    StyleField(type, "italic", &TextStyle::italic);
    StyleField(type, "rich", &TextStyle::rich);
    StyleField(type, "wrap", &TextStyle::wrap);
    StyleField(type, "ellipsis", &TextStyle::ellipsis);
    StyleField(type, "fit", &TextStyle::fit);
    StyleField(type, "minSize", &TextStyle::minSize);
    StyleField(type, "align", &TextStyle::align);
    StyleField(type, "verticalAlign", &TextStyle::verticalAlign);
    StyleField(type, "lineSpacing", &TextStyle::lineSpacing);
    StyleField(type, "letterSpacing", &TextStyle::letterSpacing);
    type.Field("bottomColor", &Text::bottomColor);
    type.Field("outline", &Text::outline);
    type.Field("outlineColor", &Text::outlineColor);
    type.Action("SetText", +[](Text& self, const std::string& value) { self.SetText(value); });
}

void Text::SetText(std::string_view value) {
    if (text == value) return;
    text = value;
    ForgetMeasurements();
}

void Text::SetStyle(const TextStyle& value) {
    if (std::exchange(style, value) != value) ForgetMeasurements();
}

// Most labels have a fixed rectangle and are never measured, so changing them costs no layout.
void Text::ForgetMeasurements() {
    // This test must come before the resets, since it asks whether anything has used the old
    // measurements.
    if (measuredWidth || measuredHeight) InvalidateLayout();
    measuredWidth.reset();
    measuredHeight.reset();
}

float Text::PreferredWidth() {
    if (!measuredWidth) measuredWidth = MeasureText(text, style).x + widthAllowance;
    return *measuredWidth;
}

float Text::PreferredHeight(float width) {
    // One height is kept, for the last width asked about. Widths within 0.025 count as the same:
    // after 200, a request for 200.01 reuses the height and one for 200.03 measures again.
    if (!measuredHeight || std::abs(measuredHeight->x - width) > widthAllowance / 2) {
        measuredHeight = Vec2(width, MeasureText(text, style, width).y + widthAllowance);
    }
    return measuredHeight->y;
}

std::string Text::VisibleText() const {
    if (color.a <= 0) return {};
    return style.rich ? StripRichText(text) : text;
}

void Text::ShowAsField(std::optional<int> index) {
    TextStyle plain = style;
    plain.rich = plain.wrap = plain.fit = false;
    // While it is edited the text scrolls to keep the caret in view; otherwise it shows its start, and a text too long
    // for the field ends in "…" rather than being cut without a sign.
    plain.ellipsis = !index;
    SetStyle(plain);
    isField = true;
    caret = index;
    // Each call restarts the blink, so the caret is visible right after typing or moving it.
    caretMovedAt = Clock::RealTime();
    if (!caret) scroll = 0;
}

int Text::CaretIndexAt(Vec2 screenPoint) {
    const Rect area = GetRect().LocalRect();
    // The layout is set here too, since the text may have changed since it was last painted, or
    // never have been painted.
    layout.Set(text, style, area.Size());
    // Adding `scroll` undoes the shift made in Paint: with a scroll of 30, a touch 50 from the
    // left edge is at 80 in the layout.
    return layout.IndexAt(GetRect().FromScreen(screenPoint) - area.min + Vec2(scroll, 0));
}

void Text::Paint(Painter& painter, const PaintContext& context) {
    if (text.empty() && !caret) return;
    layout.Set(text, style, context.area.Size());
    if (isField) painter.Clip(context.area);
    // Needs the layout set above, and must run before the origin is worked out from `scroll`.
    if (caret) KeepCaretInView(context.area.Size().x);

    // Other colors fade along with the text: an outline alpha of 0.8 on text of alpha 0.5 gives
    // 0.4.
    const auto faded = [&](Color other) { return context.tint(other.WithAlpha(other.a * color.a)); };
    TextPaint paint{.color = context.tint(color), .outlineWidth = outline, .outlineColor = faded(outlineColor)};
    if (bottomColor) paint.bottomColor = faded(*bottomColor);
    if (const Shadow* shadow = context.shadow) {
        paint.shadowColor = faded(shadow->color);
        paint.shadowOffset = shadow->offset;
        paint.shadowSoftness = shadow->softness;
    }
    const Vec2 origin = context.area.min - Vec2(scroll, 0);
    painter.DrawText(layout, origin, paint);
    if (caret) PaintCaret(painter, origin);
}

void Text::KeepCaretInView(float width) {
    const float x = layout.CaretAt(*caret).min.x;
    if (layout.Size().x + caretWidth <= width) scroll = 0;
    // Moves only as far as needed. In a width of 200, a caret at 260 raises the scroll from 0 to
    // 64; going back to 40 lowers it to 40, and places in between leave it alone. The left limit
    // is applied last, so it wins where the caret is wider than the area.
    scroll = std::min(std::max(scroll, x + caretWidth - width), x);
}

void Text::PaintCaret(Painter& painter, Vec2 origin) const {
    // Hidden at 0.7 seconds after the last move, shown again at 1.2.
    if (std::fmod(Clock::RealTime() - caretMovedAt, blinkSeconds) > blinkSeconds / 2) return;
    const Rect line = layout.CaretAt(*caret);
    painter.DrawBox({origin + line.min, origin + line.max + Vec2(caretWidth, 0)}, {.color = color});
}

}  // namespace sw
