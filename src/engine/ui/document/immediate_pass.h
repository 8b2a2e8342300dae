#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "engine/render/text.h"

namespace sw {
class Painter;
class Texture;
}  // namespace sw

namespace sw::Doc {

/// Drawing without a tree, over all UI and deaf to the pointer, for diagnostics.
/// Rectangles are in screen pixels with the origin at the top left.
class ImmediatePass {
public:
    /// Raised for every frame that is drawn, so never in a run that draws none.
    static Event<ImmediatePass&>& Drawing();

    /// Stretched.
    void DrawTexture(const Rect& rect, const std::shared_ptr<const Texture>& texture);
    /// Plain text from the rectangle's top left corner, not wrapped.
    void DrawText(const Rect& rect, std::string_view text, float fontSize, Color color);

private:
    class Surface;

    ImmediatePass(Painter& itsPainter, std::vector<TextLayout>& itsLayouts)
        : painter(itsPainter), layouts(itsLayouts) {}

    Painter& painter;
    /// One for each text of a frame, kept so that an unchanged text is not laid out again.
    std::vector<TextLayout>& layouts;
    std::size_t textsDrawn = 0;
};

}  // namespace sw::Doc
