#include "engine/render/atlas.h"

#include <chrono>

#include <fmt/core.h>

#include "base/error.h"
#include "base/work_pool.h"

namespace sw {
namespace {

/// As much as two pages of the first page's size.
constexpr long long texelsBeforeEviction = 2LL * Atlas::pageSide * Atlas::pageSide;

/// Pictures of this side and more are packed from the top of a page down, and the others from the bottom up, so that
/// the large ones that come and go leave room that large ones fill again.
constexpr int largeSide = 300;

bool Overlap(Size2 position, Size2 size, Size2 otherPosition, Size2 otherSize) {
    return position.x < otherPosition.x + otherSize.x && otherPosition.x < position.x + size.x &&
           position.y < otherPosition.y + otherSize.y && otherPosition.y < position.y + size.y;
}

bool IsLarge(Size2 padded) {
    return std::max(padded.x, padded.y) >= largeSide;
}

/// Hands over a picture and, round it, one texel that repeats its edge, so that smooth sampling never reaches a
/// neighbour. The padding goes as four thin strips beside the picture, so that a large picture is never copied into a
/// padded one: while painted pictures wait for their upload, each is held once.
void UploadPadded(FunctionRef<void(const Atlas::Upload&)> upload, int page, Size2 room, Bitmap picture) {
    const Size2 size = picture.size;
    if (size.x == 0 || size.y == 0) {
        upload({page, room, Bitmap(size + 2)});
        return;
    }
    Bitmap below({size.x + 2, 1});
    Bitmap above({size.x + 2, 1});
    for (int x = 0; x < size.x + 2; ++x) {
        const int column = std::clamp(x - 1, 0, size.x - 1);
        below.At(x, 0) = picture.At(column, 0);
        above.At(x, 0) = picture.At(column, size.y - 1);
    }
    Bitmap left({1, size.y});
    Bitmap right({1, size.y});
    for (int y = 0; y < size.y; ++y) {
        left.At(0, y) = picture.At(0, y);
        right.At(0, y) = picture.At(size.x - 1, y);
    }
    upload({page, room, std::move(below)});
    upload({page, room + Size2(0, size.y + 1), std::move(above)});
    upload({page, room + Size2(0, 1), std::move(left)});
    upload({page, room + Size2(size.x + 1, 1), std::move(right)});
    upload({page, room + 1, std::move(picture)});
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

AtlasRegion Atlas::Add(Bitmap picture) {
    AtlasRegion region;
    Place(picture.size, region).pixels = std::move(picture);
    return region;
}

AtlasRegion Atlas::Add(Size2 size, std::function<Bitmap()> paint) {
    AtlasRegion region;
    Place(size, region).painting = WorkPool::Shared().Run([size, paint = std::move(paint)]() -> Painted {
        try {
            return {FittedTo(paint(), size), {}};
        } catch (const std::exception& error) {
            return {{}, error.what()};
        } catch (...) {
            return {{}, "an error of an unknown kind"};
        }
    });
    return region;
}

int Atlas::HighestOver(const std::vector<Span>& skyline, int x, int width) {
    int y = 0;
    for (const auto& span : skyline) {
        if (span.x < x + width && x < span.x + span.width) y = std::max(y, span.y);
    }
    return y;
}

void Atlas::SetOver(std::vector<Span>& skyline, int x, int width, int y) {
    const int end = x + width;
    std::vector<Span> raised;
    raised.reserve(skyline.size() + 2);
    for (const auto& span : skyline) {
        const int spanEnd = span.x + span.width;
        if (span.x < x) raised.push_back({span.x, span.y, std::min(spanEnd, x) - span.x});
        if (span.x <= x && x < spanEnd) raised.push_back({x, y, width});
        if (spanEnd > end) {
            const int from = std::max(span.x, end);
            raised.push_back({from, span.y, spanEnd - from});
        }
    }
    // Neighbours at one height become one stretch.
    skyline.clear();
    for (const auto& span : raised) {
        if (!skyline.empty() && skyline.back().y == span.y) {
            skyline.back().width += span.width;
        } else {
            skyline.push_back(span);
        }
    }
}

// A page costs much memory, so each small picture goes into the room that a freed one left, or else as low on the
// skyline as it fits, and each large one as high as it fits; then into the room of those that the last frames did not
// draw, and only one that fits nowhere begins a page.
Atlas::Slot& Atlas::Place(Size2 size, AtlasRegion& region) {
    if (std::max(size.x, size.y) > maxPictureSide)
        throw ArgumentError(fmt::format("The atlas takes pictures of at most {} texels a side, not {} x {}.",
                                        maxPictureSide, size.x, size.y));
    const Size2 padded = size + 2;
    const bool isLarge = IsLarge(padded);
    auto place = Fit(padded, isLarge);
    if (!place) place = Reclaim(padded, isLarge);
    if (!place) {
        const bool isFull = pages.empty() || std::max(padded.x, padded.y) > laterPageSide;
        const int side = isFull ? pageSide : laterPageSide;
        pages.push_back({side, {{0, 0, side}}, {}, {}});
        place = Fit(padded, isLarge);
    }
    const auto [page, position] = *place;
    std::uint32_t slot = static_cast<std::uint32_t>(slots.size());
    if (freeSlots.empty()) {
        slots.emplace_back();
    } else {
        slot = freeSlots.back();
        freeSlots.pop_back();
    }
    slots[slot] = {.serial = ++lastSerial, .page = page, .room = {position, padded}, .drawn = frame};
    region = {page, {position + 1, position + 1 + size}, generation, slot, lastSerial};
    uploads.push_back({slot, lastSerial});
    return slots[slot];
}

std::optional<std::pair<int, Size2>> Atlas::Fit(Size2 padded, bool isLarge) {
    if (!isLarge) {
        if (auto room = TakeRoom(padded)) return room;
    }
    for (int page = 0; page < std::ssize(pages); ++page) {
        Page& chosen = pages[page];
        const auto position = isLarge ? Highest(chosen, padded) : Lowest(chosen, padded);
        if (!position) continue;
        if (isLarge) {
            chosen.large.push_back({*position, padded});
        } else {
            SetOver(chosen.skyline, position->x, padded.x, position->y + padded.y);
        }
        return std::pair(page, *position);
    }
    return std::nullopt;
}

std::optional<std::pair<int, Size2>> Atlas::Reclaim(Size2 padded, bool isLarge) {
    std::vector<std::uint32_t> stale;
    for (std::uint32_t slot = 0; slot < slots.size(); ++slot) {
        const std::uint64_t drawn = slots[slot].drawn;
        if (slots[slot].serial != 0 && drawn + 1 < frame && drawn != kept) stale.push_back(slot);
    }
    std::ranges::stable_sort(stale, {}, [&](std::uint32_t slot) { return slots[slot].drawn; });
    // Trying after each one would cost much with many small pictures, so it waits until as much room as the picture's
    // has come free.
    const long long wanted = static_cast<long long>(padded.x) * padded.y;
    long long freed = 0;
    for (std::size_t i = 0; i < stale.size(); ++i) {
        const Size2 size = slots[stale[i]].room.size;
        freed += static_cast<long long>(size.x) * size.y;
        Free(stale[i]);
        if (freed < wanted && i + 1 < stale.size()) continue;
        if (auto place = Fit(padded, isLarge)) return place;
    }
    return std::nullopt;
}

std::optional<std::pair<int, Size2>> Atlas::TakeRoom(Size2 size) {
    int bestPage = -1;
    std::size_t best = 0;
    long long tightest = 0;
    for (int page = 0; page < std::ssize(pages); ++page) {
        const auto& rooms = pages[page].rooms;
        for (std::size_t i = 0; i < rooms.size(); ++i) {
            const Size2 room = rooms[i].size;
            const long long area = static_cast<long long>(room.x) * room.y;
            if (room.x < size.x || room.y < size.y || (bestPage >= 0 && area >= tightest)) continue;
            bestPage = page;
            best = i;
            tightest = area;
        }
    }
    if (bestPage < 0) return std::nullopt;
    auto& rooms = pages[bestPage].rooms;
    const Room room = rooms[best];
    rooms.erase(rooms.begin() + static_cast<std::ptrdiff_t>(best));
    // The rest is cut in two so that the larger piece is as large as it can be.
    const Size2 rest = room.size - size;
    const bool cutUpwards =
        static_cast<long long>(rest.x) * room.size.y >= static_cast<long long>(rest.y) * room.size.x;
    const Room right{{room.position.x + size.x, room.position.y}, {rest.x, cutUpwards ? room.size.y : size.y}};
    const Room above{{room.position.x, room.position.y + size.y}, {cutUpwards ? size.x : room.size.x, rest.y}};
    for (const Room& piece : {right, above}) {
        if (piece.size.x > 0 && piece.size.y > 0) rooms.push_back(piece);
    }
    return std::pair(bestPage, room.position);
}

bool Atlas::OverlapsLarge(const Page& page, Size2 position, Size2 size) {
    return std::ranges::any_of(
        page.large, [&](const Room& picture) { return Overlap(position, size, picture.position, picture.size); });
}

std::optional<Size2> Atlas::Lowest(const Page& page, Size2 size) {
    std::optional<Size2> best;
    for (const Span& first : page.skyline) {
        if (first.x + size.x > page.side) break;
        const Size2 position{first.x, HighestOver(page.skyline, first.x, size.x)};
        if (position.y + size.y > page.side || (best && position.y >= best->y) || OverlapsLarge(page, position, size))
            continue;
        best = position;
    }
    return best;
}

std::optional<Size2> Atlas::Highest(const Page& page, Size2 size) {
    // The highest place lies, pushed as far left as it goes, against the page's edge, a large picture's right side or
    // where the skyline steps.
    std::vector<int> lefts{0};
    for (const Room& picture : page.large) lefts.push_back(picture.position.x + picture.size.x);
    for (const Span& span : page.skyline) lefts.push_back(span.x);
    std::optional<Size2> best;
    for (const int x : lefts) {
        if (x + size.x > page.side) continue;
        // From the top down, below each large picture in the way until none is.
        Size2 position{x, page.side - size.y};
        for (bool isBlocked = true; isBlocked && position.y >= 0;) {
            isBlocked = false;
            for (const Room& picture : page.large) {
                if (!Overlap(position, size, picture.position, picture.size)) continue;
                position.y = picture.position.y - size.y;
                isBlocked = true;
            }
        }
        if (position.y < HighestOver(page.skyline, x, size.x)) continue;
        if (!best || position.y > best->y || (position.y == best->y && position.x < best->x)) best = position;
    }
    return best;
}

bool Atlas::Holds(const AtlasRegion& region) const {
    return region.generation == generation && region.slot < slots.size() && region.serial != 0 &&
           slots[region.slot].serial == region.serial;
}

bool Atlas::Slot::IsPainted() const {
    return isUploaded || !painting.valid() || painting.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool Atlas::Shows(const AtlasRegion& region) const {
    return Holds(region) && (isWhole || slots[region.slot].IsPainted());
}

void Atlas::Drew(const AtlasRegion& region) {
    if (Holds(region)) slots[region.slot].drawn = frame;
}

void Atlas::Free(std::uint32_t slot) {
    Slot& freeing = slots[slot];
    freeing.serial = 0;
    // A picture still being painted is dropped with its future; the worker's result goes nowhere.
    freeing.painting = {};
    freeing.pixels = {};
    freeSlots.push_back(slot);
    Page& page = pages[freeing.page];
    Room freed = freeing.room;
    if (IsLarge(freed.size)) {
        std::erase_if(page.large, [&](const Room& picture) { return picture.position == freed.position; });
        return;
    }
    auto& rooms = page.rooms;
    // Rooms that share a whole side with it become one with it, so that the pieces of a room come together again.
    for (auto other = rooms.begin(); other != rooms.end();) {
        const bool isBeside = other->position.y == freed.position.y && other->size.y == freed.size.y &&
                              (other->position.x + other->size.x == freed.position.x ||
                               freed.position.x + freed.size.x == other->position.x);
        const bool isAbove = other->position.x == freed.position.x && other->size.x == freed.size.x &&
                             (other->position.y + other->size.y == freed.position.y ||
                              freed.position.y + freed.size.y == other->position.y);
        if (!isBeside && !isAbove) {
            ++other;
            continue;
        }
        freed = {glm::min(other->position, freed.position), isBeside
                                                                ? Size2{other->size.x + freed.size.x, freed.size.y}
                                                                : Size2{freed.size.x, other->size.y + freed.size.y}};
        rooms.erase(other);
        other = rooms.begin();
    }
    // A room at the skyline gives that stretch of it back instead.
    const int reach = freed.position.y + freed.size.y;
    const bool isAtEdge = std::ranges::all_of(page.skyline, [&](const Span& span) {
        return span.x + span.width <= freed.position.x || span.x >= freed.position.x + freed.size.x || span.y == reach;
    });
    if (isAtEdge) {
        SetOver(page.skyline, freed.position.x, freed.size.x, freed.position.y);
    } else {
        rooms.push_back(freed);
    }
}

int Atlas::PageSide(int page) const {
    return page >= 0 && page < std::ssize(pages) ? pages[page].side : pageSide;
}

void Atlas::Trim() {
    ++frame;
    kept.reset();
    long long texels = 0;
    for (const Page& page : pages) texels += static_cast<long long>(page.side) * page.side;
    isWhole = texels > texelsBeforeEviction;
    if (!isWhole) return;
    pages.clear();
    slots.clear();
    freeSlots.clear();
    uploads.clear();
    ++generation;
}

void Atlas::DrainUploads(FunctionRef<void(const Upload&)> upload, bool awaitAll) {
    std::size_t kept = 0;
    for (const Waiting& waiting : uploads) {
        Slot& slot = slots[waiting.slot];
        if (slot.serial != waiting.serial) continue;
        if (slot.painting.valid()) {
            if (!awaitAll && !slot.IsPainted()) {
                uploads[kept++] = waiting;
                continue;
            }
            Painted painted = slot.painting.get();
            if (painted.failure.empty()) {
                slot.pixels = std::move(painted.pixels);
            } else {
                ReportError("A picture of the atlas could not be painted: " + painted.failure);
                slot.pixels = Bitmap(slot.room.size - 2);
            }
        }
        UploadPadded(upload, slot.page, slot.room.position, std::move(slot.pixels));
        slot.pixels = {};
        slot.isUploaded = true;
    }
    uploads.resize(kept);
}

}  // namespace sw
