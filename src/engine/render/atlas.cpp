#include "engine/render/atlas.h"

#include "base/error.h"
#include "base/work_pool.h"

namespace sw {
namespace {

/// As much as two pages of the first page's size.
constexpr long long texelsBeforeEviction = 2LL * Atlas::pageSide * Atlas::pageSide;

/// Repeats the edge once more, so that smooth sampling never reaches a neighbour.
Bitmap Padded(const Bitmap& picture) {
    Bitmap padded(picture.size + 2);
    for (int y = 0; y < padded.size.y; ++y) {
        const int row = std::clamp(y - 1, 0, picture.size.y - 1);
        for (int x = 0; x < padded.size.x; ++x)
            padded.At(x, y) = picture.At(std::clamp(x - 1, 0, picture.size.x - 1), row);
    }
    return padded;
}

Bitmap FittedTo(Bitmap picture, Size2 size) {
    if (picture.size == size) return picture;
    Bitmap fitted(size);
    const Size2 common = glm::min(size, picture.size);
    for (int y = 0; y < common.y; ++y) {
        for (int x = 0; x < common.x; ++x) fitted.At(x, y) = picture.At(x, y);
    }
    return fitted;
}

}  // namespace

Atlas& Atlas::Shared() {
    static Atlas atlas;
    return atlas;
}

AtlasRegion Atlas::Add(const Bitmap& picture) {
    AtlasRegion region;
    Place(picture.size, region).pixels = Padded(picture);
    return region;
}

AtlasRegion Atlas::Add(Size2 size, std::function<Bitmap()> paint) {
    AtlasRegion region;
    Place(size, region).painting = WorkPool::Shared().Run([size, paint = std::move(paint)]() -> Painted {
        try {
            return {Padded(FittedTo(paint(), size)), {}};
        } catch (const std::exception& error) {
            return {{}, error.what()};
        } catch (...) {
            return {{}, "an error of an unknown kind"};
        }
    });
    return region;
}

// A page costs much memory, so each picture goes as low as it fits on any page, into the gaps that pictures of other
// heights leave too, and only one that fits nowhere begins a page.
Atlas::Pending& Atlas::Place(Size2 size, AtlasRegion& region) {
    const Size2 padded = size + 2;
    int page = 0;
    std::optional<Size2> position;
    for (; page < std::ssize(pages) && !position; ++page) position = Lowest(pages[page], padded);
    if (position) {
        --page;
    } else {
        const bool isLarge = pages.empty() || std::max(padded.x, padded.y) > laterPageSide;
        const int side = isLarge ? pageSide : laterPageSide;
        pages.push_back({side, {{.x = 0, .y = 0, .width = side}}});
        position = Size2();
    }
    Raise(pages[page], *position, padded);
    region = {page, {*position + 1, *position + 1 + size}, generation};
    return uploads.emplace_back(Pending{.page = page, .position = *position, .size = padded});
}

std::optional<Size2> Atlas::Lowest(const Page& page, Size2 size) {
    const auto& skyline = page.skyline;
    std::optional<Size2> best;
    for (auto first = skyline.begin(); first != skyline.end() && first->x + size.x <= page.side; ++first) {
        int y = 0;
        for (auto span = first; span != skyline.end() && span->x < first->x + size.x; ++span) y = std::max(y, span->y);
        if (y + size.y <= page.side && (!best || y < best->y)) best = Size2{first->x, y};
    }
    return best;
}

void Atlas::Raise(Page& page, Size2 position, Size2 size) {
    auto& skyline = page.skyline;
    const int end = position.x + size.x;
    std::vector<Span> raised;
    raised.reserve(skyline.size() + 2);
    for (const Span& span : skyline) {
        const int spanEnd = span.x + span.width;
        if (span.x < position.x) raised.push_back({span.x, span.y, std::min(spanEnd, position.x) - span.x});
        if (span.x <= position.x && position.x < spanEnd) raised.push_back({position.x, position.y + size.y, size.x});
        if (spanEnd > end) {
            const int from = std::max(span.x, end);
            raised.push_back({from, span.y, spanEnd - from});
        }
    }
    // Neighbours at one height become one stretch.
    skyline.clear();
    for (const Span& span : raised) {
        if (!skyline.empty() && skyline.back().y == span.y) {
            skyline.back().width += span.width;
        } else {
            skyline.push_back(span);
        }
    }
}

int Atlas::PageSide(int page) const {
    return page >= 0 && page < std::ssize(pages) ? pages[page].side : pageSide;
}

void Atlas::Trim() {
    long long texels = 0;
    for (const Page& page : pages) texels += static_cast<long long>(page.side) * page.side;
    if (texels <= texelsBeforeEviction) return;
    pages.clear();
    uploads.clear();
    ++generation;
}

void Atlas::DrainUploads(FunctionRef<void(const Upload&)> upload) {
    for (Pending& pending : uploads) {
        if (pending.painting.valid()) {
            Painted painted = pending.painting.get();
            if (painted.failure.empty()) {
                pending.pixels = std::move(painted.pixels);
            } else {
                ReportError("A picture of the atlas could not be painted: " + painted.failure);
                pending.pixels = Bitmap(pending.size);
            }
        }
        upload({pending.page, pending.position, std::move(pending.pixels)});
    }
    uploads.clear();
}

}  // namespace sw
