#include "engine/render/atlas.h"

#include "base/error.h"
#include "base/work_pool.h"

namespace sw {
namespace {

constexpr int pagesBeforeEviction = 2;
constexpr int shelfStep = 16;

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

Atlas::Pending& Atlas::Place(Size2 size, AtlasRegion& region) {
    const Size2 padded = size + 2;
    Shelf& shelf = ShelfFor(padded);
    const Size2 position{shelf.used, shelf.y};
    shelf.used += padded.x;
    region = {shelf.page, {position + 1, position + 1 + size}, generation};
    return uploads.emplace_back(Pending{.page = shelf.page, .position = position, .size = padded});
}

Atlas::Shelf& Atlas::ShelfFor(Size2 size) {
    const int height = (size.y + shelfStep - 1) / shelfStep * shelfStep;
    const auto takes = [&](const Shelf& shelf) { return shelf.height >= height && shelf.used + size.x <= pageSide; };
    for (Shelf& shelf : shelves) {
        if (takes(shelf) && shelf.height <= height * 3 / 2) return shelf;
    }
    Shelf next{.page = 0, .y = 0, .height = height};
    if (!shelves.empty()) {
        const Shelf& last = shelves.back();
        const bool fits = last.y + last.height + height <= pageSide;
        if (!fits) {
            // A page costs much memory, so before one is begun the lowest of the taller shelves with room takes it.
            Shelf* taller = nullptr;
            for (Shelf& shelf : shelves) {
                if (shelf.page == last.page && takes(shelf) && (!taller || shelf.height < taller->height)) {
                    taller = &shelf;
                }
            }
            if (taller) return *taller;
        }
        next.page = fits ? last.page : last.page + 1;
        next.y = fits ? last.y + last.height : 0;
    }
    return shelves.emplace_back(next);
}

void Atlas::Trim() {
    if (shelves.empty() || shelves.back().page < pagesBeforeEviction) return;
    shelves.clear();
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
