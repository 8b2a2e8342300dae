#include "engine/render/atlas.h"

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

}  // namespace

Atlas& Atlas::Shared() {
    static Atlas atlas;
    return atlas;
}

AtlasRegion Atlas::Add(const Bitmap& picture) {
    Bitmap padded = Padded(picture);
    Shelf& shelf = ShelfFor(padded.size);
    const Size2 position{shelf.used, shelf.y};
    shelf.used += padded.size.x;
    uploads.push_back({shelf.page, position, std::move(padded)});
    return {shelf.page, {position + 1, position + 1 + picture.size}, generation};
}

Atlas::Shelf& Atlas::ShelfFor(Size2 size) {
    const int height = (size.y + shelfStep - 1) / shelfStep * shelfStep;
    for (Shelf& shelf : shelves) {
        const bool suits = shelf.height >= height && shelf.height <= height * 3 / 2;
        if (suits && shelf.used + size.x <= pageSide) return shelf;
    }
    Shelf next{.page = 0, .y = 0, .height = height};
    if (!shelves.empty()) {
        const Shelf& last = shelves.back();
        const bool fits = last.y + last.height + height <= pageSide;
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
    for (const Upload& pending : uploads) upload(pending);
    uploads.clear();
}

}  // namespace sw
