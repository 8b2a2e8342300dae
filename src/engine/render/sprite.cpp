#include "engine/render/sprite.h"

#include <sstream>

#include <fmt/core.h>
#include <pugixml.hpp>

#include "base/error.h"
#include "engine/backend/image_codec.h"

namespace sw {
namespace {

constexpr int smallestRaster = 32;
constexpr int largestRaster = 2048;

/// The numbers up to the first thing that is none, such as a unit.
std::vector<float> LeadingNumbers(pugi::xml_attribute attribute) {
    std::string text = attribute.value();
    std::ranges::replace(text, ',', ' ');
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    std::vector<float> numbers;
    for (float number = 0; stream >> number;) numbers.push_back(number);
    return numbers;
}

Vec2 SizeOf(pugi::xml_node root) {
    const auto width = LeadingNumbers(root.attribute("width"));
    const auto height = LeadingNumbers(root.attribute("height"));
    const auto viewBox = LeadingNumbers(root.attribute("viewBox"));
    Vec2 size;
    if (viewBox.size() == 4) size = {viewBox[2], viewBox[3]};
    if (!width.empty() && !height.empty()) size = {width[0], height[0]};
    if (size.x <= 0 || size.y <= 0) throw FormatError("The SVG has neither a width and height nor a viewBox.");
    return size;
}

Sprite::Border BorderOf(pugi::xml_node root) {
    const auto numbers = LeadingNumbers(root.attribute("data-border"));
    if (numbers.empty()) return {};
    if (numbers.size() == 1) return {numbers[0], numbers[0], numbers[0], numbers[0]};
    if (numbers.size() != 4) throw FormatError("data-border takes one number or four.");
    return {numbers[0], numbers[1], numbers[2], numbers[3]};
}

/// Sides grow by halves and thirds in turn (32, 48, 64, 96...), so a sprite that swells is rasterised a few times only.
int RasterSide(float wanted) {
    int side = smallestRaster;
    while (side < largestRaster && side < wanted) side += std::has_single_bit(unsigned(side)) ? side / 2 : side / 3;
    return side;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<const Texture> texture) {
    if (!texture) throw ArgumentError("A sprite needs a texture.");
    auto sprite = std::make_shared<Sprite>();
    sprite->size = texture->Content().size;
    sprite->texture = std::move(texture);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromSvg(std::string svg) {
    pugi::xml_document document;
    const auto parsed = document.load_buffer(svg.data(), svg.size());
    if (!parsed) throw FormatError(fmt::format("The SVG is malformed: {}.", parsed.description()));
    auto sprite = std::make_shared<Sprite>();
    sprite->size = SizeOf(document.child("svg"));
    sprite->border = BorderOf(document.child("svg"));
    sprite->svg = std::move(svg);
    return sprite;
}

std::shared_ptr<Texture> Sprite::ToTexture() const {
    if (texture) return std::make_shared<Texture>(texture->Content());
    // Art in a window that is not open yet is often never shown.
    return std::make_shared<Texture>([svg = svg, size = Size2(size)] { return ImageCodec::RasteriseSvg(svg, size); });
}

std::optional<Sprite::Source> Sprite::SourceAt(float scale) const {
    if (texture) return Source{texture, {.area = {{}, size}}};
    Atlas& atlas = Atlas::Shared();
    std::erase_if(rasters,
                  [&](const Raster& raster) { return !raster.source.texture && !atlas.Holds(raster.source.region); });
    const int side = RasterSide(std::max(size.x, size.y) * scale);
    auto found = std::ranges::find(rasters, side, &Raster::side);
    if (found == rasters.end()) {
        rasters.emplace_back(side, Rasterise(side));
        found = std::prev(rasters.end());
    }
    const auto isShown = [&](const Raster& raster) {
        return raster.source.texture || atlas.Shows(raster.source.region);
    };
    // Drawn or not, it is wanted, and keeps its room.
    atlas.Drew(found->source.region);
    if (isShown(*found)) return found->source;
    const Raster* standIn = nullptr;
    for (const Raster& raster : rasters) {
        if (isShown(raster) && (!standIn || std::abs(raster.side - side) < std::abs(standIn->side - side)))
            standIn = &raster;
    }
    if (!standIn) return std::nullopt;
    atlas.Drew(standIn->source.region);
    return standIn->source;
}

/// Pictures for the atlas are painted on a worker thread, so that those of one frame are painted side by side.
Sprite::Source Sprite::Rasterise(int side) const {
    const Size2 longest = size.x >= size.y ? Size2{side, 0} : Size2{0, side};
    Vec2 art = size * (side / std::max(size.x, size.y));
    Source source;
    if (side > Atlas::maxPictureSide) {
        Bitmap picture = ImageCodec::RasteriseSvg(svg, longest);
        source.region.area.max = picture.size;
        source.texture = std::make_shared<Texture>(std::move(picture));
    } else {
        // The rasteriser rounds the picture's size up, as the room does. The sliver at the right or the bottom that
        // this adds is not art.
        const Size2 room(glm::ceil(art));
        source.region = Atlas::Shared().Add(room, [svg = svg, longest] {
            Bitmap picture = ImageCodec::RasteriseSvg(svg, longest);
            picture.Premultiply();
            return picture;
        });
    }
    art = glm::min(art, Vec2(source.region.area.Size()));
    Rect& area = source.region.area;
    area = {{area.min.x, area.max.y - art.y}, {area.min.x + art.x, area.max.y}};
    return source;
}

}  // namespace sw
