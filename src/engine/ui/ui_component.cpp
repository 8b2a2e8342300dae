/*
 * Reads and writes insets as text, and links a component to its rectangle and canvas tree. A
 * component that belongs to no tree ignores InvalidateLayout.
 */
#include "engine/ui/ui_component.h"

#include "engine/ui/canvas_tree.h"
#include "engine/ui/ui_rect.h"

namespace sw {

std::string TextForm<Insets>::Write(const Insets& insets) {
    return TextForm<Vec4>::Write({insets.top, insets.right, insets.bottom, insets.left});
}

Insets TextForm<Insets>::Read(std::string_view text) {
    // One space means two numbers: "10 20" gives 10 to top and bottom, 20 to right and left.
    if (std::ranges::count(text, ' ') == 1) {
        const Vec2 pair = TextForm<Vec2>::Read(text);
        return {pair[0], pair[1], pair[0], pair[1]};
    }
    const Vec4 sides = TextForm<Vec4>::Read(text);
    return {sides[0], sides[1], sides[2], sides[3]};
}

void UiComponent::Describe(TypeBuilder<UiComponent>& type) {
    type.Base<Component>();
}

UiRect& UiComponent::GetRect() const {
    const Ref<UiRect> rect = GetComponent<UiRect>();
    return rect ? *rect : *Object().AddComponent<UiRect>();
}

void UiComponent::InvalidateLayout() {
    if (memberOf) memberOf->Invalidate();
}

}  // namespace sw
