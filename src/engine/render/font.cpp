#include "engine/render/font.h"

#include <array>
#include <charconv>
#include <map>
#include <memory>
#include <string>

#include "base/files.h"
#include "engine/backend/font_file.h"
#include "engine/render/distance_field.h"
#include "font_paths.h"

namespace sw {
namespace {

constexpr char32_t missingGlyph = U'□';
/// The sizes of the distance fields, in texels to the em, smallest first.
constexpr std::array<int, 3> fieldSizes{50, 90, 150};

}  // namespace

struct GlyphImages {
    std::array<GlyphImage, fieldSizes.size()> bySize;
};

namespace {

struct Face {
    std::unique_ptr<FontFile> file;
    std::map<char32_t, Glyph> glyphs;
    std::map<std::pair<char32_t, char32_t>, float> kerning;
    /// By code, in the font that has the glyph. A map keeps each in its place as others are added.
    std::map<char32_t, GlyphImages> images;
};

Face& FaceOf(Font font) {
    static std::array<Face, std::size(fontPaths)> faces;
    const auto index = static_cast<std::size_t>(font);
    Face& face = faces.at(index);
    if (!face.file) face.file = std::make_unique<FontFile>(fontPaths[index]);
    return face;
}

Glyph FindGlyph(Font font, char32_t code) {
    const Font companion = font == Font::Display ? Font::BodyBold : Font::Body;
    for (Font candidate : {font, companion, Font::Mono, Font::Symbols}) {
        const FontFile& file = *FaceOf(candidate).file;
        if (file.Has(code)) return {candidate, code, file.Advance(code)};
    }
    return {Font::Mono, missingGlyph, FaceOf(Font::Mono).file->Advance(missingGlyph)};
}

std::size_t SizeIndex(float pixelsPerEm) {
    return pixelsPerEm <= 40 ? 0 : pixelsPerEm <= 110 ? 1 : 2;
}

/// The outline is rendered here, its distance field on a worker thread.
GlyphImage MakeImage(const Glyph& glyph, int texelsPerEm) {
    FontFile::Picture picture = FaceOf(glyph.font).file->Render(glyph.code, texelsPerEm);
    const int spread = static_cast<int>(std::lround(GlyphImage::spread * texelsPerEm));
    const Size2 fieldSize = picture.coverage.size + 2 * spread;
    const bool isBlank = picture.coverage.pixels.empty();
    GlyphImage image{.region = Atlas::Shared().Add(fieldSize, [coverage = std::move(picture.coverage),
                                                               spread] { return MakeDistanceField(coverage, spread); }),
                     .texelsPerEm = static_cast<float>(texelsPerEm)};
    if (isBlank) return image;
    const Vec2 corner = picture.corner - spread;
    image.quad = {corner / image.texelsPerEm, (corner + Vec2(fieldSize)) / image.texelsPerEm};
    return image;
}

}  // namespace

const Glyph& Fonts::GlyphOf(Font font, char32_t code) {
    auto& glyphs = FaceOf(font).glyphs;
    const auto found = glyphs.find(code);
    if (found != glyphs.end()) return found->second;
    Glyph& glyph = glyphs[code] = FindGlyph(font, code);
    // A glyph that another font lends shares that font's images.
    glyph.images = &FaceOf(glyph.font).images[glyph.code];
    return glyph;
}

float Fonts::Kerning(const Glyph& left, const Glyph& right) {
    if (left.font != right.font || left.font == Font::Icons || left.font == Font::Mono) return 0;
    Face& face = FaceOf(left.font);
    const auto [entry, isNew] = face.kerning.try_emplace({left.code, right.code});
    if (isNew) entry->second = face.file->Kerning(left.code, right.code);
    return entry->second;
}

const GlyphImage& Fonts::ImageOf(const Glyph& glyph, float pixelsPerEm) {
    Atlas& atlas = Atlas::Shared();
    auto& images = glyph.images ? glyph.images->bySize : FaceOf(glyph.font).images[glyph.code].bySize;
    const std::size_t size = SizeIndex(pixelsPerEm);
    GlyphImage& image = images[size];
    if (atlas.Holds(image.region)) {
        atlas.Drew(image.region);
    } else {
        image = MakeImage(glyph, fieldSizes[size]);
    }
    if (atlas.Shows(image.region)) return image;
    // Until its picture lands, one of another size that the atlas shows stands in, the nearest first. One that was
    // never made holds no region, and the atlas shows none.
    for (const std::size_t other : {std::size_t{1}, std::size_t{0}, std::size_t{2}}) {
        GlyphImage& standIn = images[other];
        if (other == size || !atlas.Shows(standIn.region)) continue;
        atlas.Drew(standIn.region);
        return standIn;
    }
    static const GlyphImage notYet;
    return notYet;
}

std::optional<char32_t> Fonts::IconCode(std::string_view name) {
    static const std::string styleSheet = ReadFile(iconNamesPath);
    const std::string rule = ".mdi-" + std::string(name) + ":before{content:\"\\";
    const std::size_t start = styleSheet.find(rule);
    if (start == std::string::npos) return std::nullopt;
    std::uint32_t code = 0;
    std::from_chars(styleSheet.data() + start + rule.size(), styleSheet.data() + styleSheet.size(), code, 16);
    return code;
}

}  // namespace sw
