#include "engine/ui/document/immediate_pass.h"

#include <limits>

#include "base/immortal.h"
#include "engine/input/ui_router.h"
#include "engine/render/painter.h"
#include "engine/render/screen.h"

namespace sw::Doc {
namespace {

Rect Flipped(const Rect& rect) {
    const float height = Screen::Size().y;
    return {{rect.min.x, height - rect.max.y}, {rect.max.x, height - rect.min.y}};
}

}  // namespace

class ImmediatePass::Surface : public Tracked, public UiSurface {
public:
    Surface() { UiRouter::Add(this); }

    void Paint(Painter& painter) override {
        ImmediatePass pass(painter, layouts);
        drawing.Raise(pass);
    }

    int SortingOrder() const override { return std::numeric_limits<int>::max(); }
    bool HitTest(Vec2) override { return false; }
    void OnPointerDown(const Touch&) override {}
    void OnPointerMove(const Touch&) override {}
    void OnPointerUp(const Touch&) override {}
    void Layout() override {}
    void ListItems(std::vector<ScreenItem>&) override {}

    Event<ImmediatePass&> drawing;

private:
    std::vector<TextLayout> layouts;
};

Event<ImmediatePass&>& ImmediatePass::Drawing() {
    static Immortal<Surface> surface;
    return surface->drawing;
}

void ImmediatePass::DrawTexture(const Rect& rect, const std::shared_ptr<const Texture>& texture) {
    painter.DrawTexture(texture, Flipped(rect));
}

void ImmediatePass::DrawText(const Rect& rect, std::string_view text, float fontSize, Color color) {
    if (textsDrawn == layouts.size()) layouts.emplace_back();
    TextLayout& layout = layouts[textsDrawn++];
    layout.Set(text, {.size = fontSize, .rich = false, .wrap = false}, rect.Size());
    painter.DrawText(layout, Flipped(rect).min, {.color = color});
}

}  // namespace sw::Doc
