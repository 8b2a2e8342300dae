#pragma once

#include <optional>
#include <string_view>

#include "base/enum.h"
#include "engine/render/atlas.h"

namespace sw {

/// `Display` is Quicksand Bold, the three `Body` weights are Inter, `Icons` is Material Design Icons. `Symbols` only
/// fills in for characters that the others lack.
enum class Font { Display, Body, BodySemibold, BodyBold, Mono, Icons, Symbols };
SW_DESCRIBE_ENUM(Font, Display, Body, BodySemibold, BodyBold, Mono, Icons, Symbols)

/// The images of one glyph at each of the sizes that are painted.
struct GlyphImages;

/// Lengths are in ems, from the pen's position on the baseline.
struct Glyph {
    Font font = Font::Body;
    char32_t code = 0;
    float advance = 0;
    /// Where `Fonts::ImageOf` keeps the images, so that drawing text does not look them up.
    GlyphImages* images = nullptr;
};

/// A glyph as a distance field: alpha is one half on its outline, and 0 at `spread` outside it.
struct GlyphImage {
    static constexpr float spread = 0.2f;

    AtlasRegion region;
    /// Empty for a blank.
    Rect quad;
    float texelsPerEm = 0;
};

/// Fonts are opened on first use, on the main thread. A missing file is an `IoError`.
namespace Fonts {

/// From another font when `font` lacks the character; a box when all do.
const Glyph& GlyphOf(Font font, char32_t code);
float Kerning(const Glyph& left, const Glyph& right);
/// While the image of that size is still being painted, one of another size stands in, or a blank until it lands.
const GlyphImage& ImageOf(const Glyph& glyph, float pixelsPerEm);
/// The character of `Font::Icons` with a name such as "settings" or "chevron-left".
std::optional<char32_t> IconCode(std::string_view name);

}  // namespace Fonts
}  // namespace sw
