#include "engine/ui/graphic.h"

namespace sw {
namespace {

/// What white becomes without saturation: a grey that sits well on the indigo grounds.
constexpr Color slate{0.96f, 0.96f, 1.3f};

}  // namespace

void Shadow::Describe(TypeBuilder<Shadow>& type) {
    type.Base<UiComponent>();
    type.Field("color", &Shadow::color);
    type.Field("offset", &Shadow::offset);
    type.Field("softness", &Shadow::softness);
}

Color Tint::operator()(Color color) const {
    const float luma = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
    return (LerpUnclamped(slate * luma, color, saturation) * brightness).WithAlpha(color.a);
}

void Graphic::Describe(TypeBuilder<Graphic>& type) {
    type.Base<UiComponent>();
    type.Field("color", &Graphic::color);
    type.Field("raycast", &Graphic::raycast);
}

}  // namespace sw
