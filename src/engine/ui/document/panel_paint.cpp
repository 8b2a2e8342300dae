#include "engine/render/painter.h"
#include "engine/ui/document/document.h"
#include "engine/ui/document/flex_layout.h"
#include "engine/ui/document/panel.h"
#include "engine/ui/document/placement.h"

namespace sw::Doc {
namespace {

constexpr float disabledOpacity = 0.4f;

/// On whole pixels, which keeps thin borders sharp.
void PaintBox(Painter& painter, const Style& style, const Placement& placement) {
    const Rect rect{glm::round(placement.rect.min), glm::round(placement.rect.max)};
    const float border = style.borderWidth > 0 ? std::max(std::round(style.borderWidth * placement.scale), 1.0f) : 0;
    if (style.backgroundColor->a > 0 || border > 0) {
        painter.DrawBox(rect, {.color = style.backgroundColor,
                               .radius = style.borderRadius * placement.scale,
                               .borderWidth = border,
                               .borderColor = style.borderColor});
    }
    if (*style.backgroundImage) painter.DrawTexture(style.backgroundImage, rect);
}

}  // namespace

void Panel::Paint(Painter& painter) {
    const bool isKept = settings && settings->keptAsPicture;
    if (isKept) painter.BeginKept(this);
    PaintTree(painter, *top, Placement::Of(*top));
    if (isKept) painter.EndKept();
}

void Panel::PaintTree(Painter& painter, Element& element, const Placement& placement) {
    if (!IsShown(element)) return;
    const Style& style = element.style;
    const bool isInView = !placement.Visible().IsEmpty();
    const Painter::Scope scope(painter);
    painter.MultiplyAlpha(Clamp01(style.opacity) * (element.enabled ? 1 : disabledOpacity));
    if (isInView) PaintBox(painter, style, placement);

    if (placement.innerClip.IsEmpty()) return;
    if (style.overflow == Overflow::Hidden) painter.Clip(placement.innerClip);
    for (const auto& part : element.parts) PaintTree(painter, *part, placement.OfChild(*part));

    if (!isInView) return;
    const Edges inside = Edges::Inside(style);
    painter.Translate(glm::round(placement.rect.min));
    painter.Scale(Vec2(placement.scale));
    element.PaintContent(painter,
                         {{inside.start.x, inside.end.y}, element.frame.Size() - Vec2(inside.end.x, inside.start.y)});
}

}  // namespace sw::Doc
