#include "engine/ui/document/placement.h"

#include "engine/render/screen.h"
#include "engine/ui/document/panel.h"

namespace sw::Doc {

Placement Placement::Of(const Element& element) {
    if (element.parent) return Of(*element.parent).OfChild(element);
    return {Screen::Area(), Screen::Area(), Screen::Area(), element.panel ? element.panel->Scale() : 1};
}

Placement Placement::OfChild(const Element& child) const {
    const Style& style = child.style;
    const Vec2 offset = (child.frame.Center() - child.parent->scrollOffset) * scale;
    const Vec2 centre{rect.min.x + offset.x, rect.max.y - offset.y};
    const float childScale = scale * style.scale;
    const Vec2 half = child.frame.Size() * (childScale / 2);

    Placement placed{{centre - half, centre + half}, innerClip, innerClip, childScale};
    if (style.overflow == Overflow::Hidden) {
        const float border = style.borderWidth * childScale;
        placed.innerClip = innerClip.Intersection({placed.rect.min + border, placed.rect.max - border});
    }
    return placed;
}

}  // namespace sw::Doc
