/*
 * Connects a TextEdit, which holds the text and caret, to the element's value. A tap takes the
 * focus and places the caret; a keystroke goes to the edit, and changed text goes on to SetValue,
 * whose ShowValue writes the value back to the edit. The nested Line lays out the text, slides it
 * to keep the caret in view and paints it.
 */
#include "engine/ui/document/text_field.h"

#include <cmath>

#include "base/clock.h"
#include "base/type_builder.h"
#include "engine/input/text_edit.h"
#include "engine/render/painter.h"
#include "engine/ui/document/flex_layout.h"
#include "engine/ui/document/panel.h"
#include "engine/ui/document/placement.h"

namespace sw::Doc {
namespace {

constexpr float caretWidth = 1;
constexpr double blinkSeconds = 1;

}  // namespace

/// The box with the text, which slides so that the caret stays in view.
class TextField::Line : public Element {
public:
    Line() : Element("input") {}

    void PutCaretAt(float screenX) {
        const Placement placement = Placement::Of(*this);
        // Undoes the steps of painting: at scale 2, with the box at 100 and 5 of edge, screen x
        // 150 is 50 / 2 - 5 = 20 into the text's room. Adding the slide, say 30, gives 50 along
        // the text.
        const float x = (screenX - placement.rect.min.x) / placement.scale - Edges::Inside(ResolvedStyle()).start.x;
        edit.SetCaret(LaidOutText().IndexAt({x + slide, 0}));
        RestartBlink();
    }
    void RestartBlink() { blinkStart = Clock::RealTime(); }

    TextEdit edit;

private:
    const TextLayout& LaidOutText() {
        TextStyle textStyle = TextStyleOf(ResolvedStyle());
        // Shows markup as typed and keeps to one line, whatever the style says. Tapping and
        // painting share this layout, so the caret lands where the text is drawn.
        textStyle.rich = textStyle.wrap = false;
        layout.Set(edit.Text(), textStyle);
        return layout;
    }

    // Neither size depends on what is typed, so the box does not grow or shrink with its text.
    Vec2 MeasureContent(float) override { return {0, MeasureText({}, TextStyleOf(ResolvedStyle())).y}; }

    void PaintContent(Painter& painter, const Rect& inner) override {
        const TextLayout& text = LaidOutText();
        // The focus state is on the field, this box's parent. Without focus the caret counts as
        // being at 0, which slides the text back to its start.
        const bool hasFocus = Parent() && Parent()->HasClass(":focus");
        const Rect caret = text.CaretAt(hasFocus ? edit.Caret() : 0);
        const float room = std::max(inner.Size().x - caretWidth, 0.0f);
        // The inner min closes the gap at the right when the text gets shorter, and the clamp
        // keeps the caret in view. With room 100, text 250, caret 180 and slide 0, the bounds are
        // 80 and 180, so the slide becomes 80. As room is never negative, the bounds stay in
        // order.
        slide = std::clamp(std::min(slide, std::max(text.Size().x - room, 0.0f)), caret.min.x - room, caret.min.x);

        const Vec2 origin{inner.min.x - slide, inner.Center().y - text.Size().y / 2};
        painter.DrawText(text, origin, {.color = ResolvedStyle().color});
        // Drawn in the first half of each period, so RestartBlink makes the caret show at once
        // after a tap or keystroke.
        if (hasFocus && std::fmod(Clock::RealTime() - blinkStart, blinkSeconds) < blinkSeconds / 2) {
            painter.DrawRect({origin + caret.min, origin + caret.max + Vec2(caretWidth, 0)}, ResolvedStyle().color);
        }
    }

    TextLayout layout;
    float slide = 0;
    double blinkStart = 0;
};

void TextField::Describe(TypeBuilder<TextField>& type) {
    type.Base<Element>();
    type.Property("text", &TextField::Text, &TextField::SetText);
    type.Property("value", &TextField::Value, &TextField::SetValue);
}

TextField::TextField(std::string text, std::string initialValue) : ValueElement("text-field") {
    AddCaption(std::move(text));
    line = AddPart<Line>();
    SetValueWithoutNotify(std::move(initialValue));
}

void TextField::ShowValue() {
    line->edit.SetText(Value());
}

void TextField::OnTap(Vec2 position) {
    GetPanel()->Focus(this);
    // A tap beside the box, such as on the caption, counts as one infinitely far to the right of
    // the text.
    line->PutCaretAt(line->ScreenRect().Contains(position) ? position.x : infinity);
}

void TextField::OnKeystroke(const Keystroke& keystroke) {
    line->RestartBlink();
    switch (line->edit.Apply(keystroke)) {
        case TextEdit::Outcome::Changed: return SetValue(line->edit.Text());
        case TextEdit::Outcome::Submitted:
        // Giving up the focus is enough, as each edit was stored when it was made.
        case TextEdit::Outcome::Cancelled: return GetPanel()->Focus(nullptr);
        default: return;
    }
}

}  // namespace sw::Doc
