#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "base/function_ref.h"
#include "engine/render/bitmap.h"

namespace sw {

/// Where a picture lies in the atlas.
struct AtlasRegion {
    int page = 0;
    /// In texels.
    Rect area;
    std::uint32_t generation = 0;
    /// Which of the atlas's pictures it is.
    std::uint32_t slot = 0;
    std::uint32_t serial = 0;
};

/// The shared pages that glyphs and small art are drawn from, so that they batch. Pixels only pass through on their
/// way to the graphics card.
class Atlas {
public:
    /// Of the first page, and of a later one that a picture too large for a smaller page begins. Pictures that the
    /// last frames did not draw give their room to new ones, so a page of this size holds what the game shows at once.
    static constexpr int pageSide = 1792;
    /// Later pages mostly take the few pictures that no longer fit, and a page costs its whole size in memory.
    static constexpr int laterPageSide = 1024;
    static constexpr int maxPictureSide = 1024;

    /// Part of a page's texels: a picture, or a strip of the padding round it.
    struct Upload {
        int page;
        Size2 position;
        Bitmap pixels;
    };

    static Atlas& Shared();

    /// Takes premultiplied pixels.
    AtlasRegion Add(Bitmap picture);
    /// Keeps room for a picture of `size` that `paint` makes on a worker thread while the frames go on. A picture of
    /// another size is cut or filled out with clear pixels to fit, and one that fails is reported and left clear.
    /// `paint` returns premultiplied pixels and must own what it reads.
    AtlasRegion Add(Size2 size, std::function<Bitmap()> paint);
    /// False once the region has been evicted or its room given to another picture; its owner then adds the picture
    /// again.
    bool Holds(const AtlasRegion& region) const;
    /// Whether a frame that draws from the region now shows its picture: the atlas holds it, and it has been painted,
    /// so that this frame's drain uploads it at the latest. Until then its room holds clear or stale texels, which
    /// no frame may show. In a whole frame, every region held.
    bool Shows(const AtlasRegion& region) const;
    /// Tells that this frame draws from a region that the atlas holds. A picture that fits nowhere takes the room of
    /// those that neither this frame nor the last drew from, before it begins a page.
    void Drew(const AtlasRegion& region);
    /// Counts what the frame `drawnIn` drew from as drawn in this frame too, for drawing that is left out while
    /// something hides it, so that its pictures are there when it shows again. It lasts until the next frame begins.
    void KeepDrawnIn(std::uint64_t drawnIn) { kept = drawnIn; }
    /// Of the frames that `Trim` began.
    std::uint64_t FrameNumber() const { return frame; }
    /// Evicts everything once the pages take more room than two of the first page's size, and begins the next frame.
    /// Call it once between frames. A frame after an eviction is whole, so that not all of its pictures go missing
    /// at once.
    void Trim();
    /// Makes the rest of this frame whole: it shows every picture that it draws, waiting for those that are still
    /// being painted. The atlas begins with a whole frame.
    void WaitThisFrame() { isWhole = true; }
    bool IsWhole() const { return isWhole; }
    /// Of the pages in use.
    int PageCount() const { return static_cast<int>(pages.size()); }
    /// In texels; `pageSide` for a page that is not in use.
    int PageSide(int page) const;
    /// Hands over the pictures that have been painted, each with the strips of its padding, and with `awaitAll` waits
    /// for the others; else it keeps them for a later frame. The pixels are freed as each is uploaded.
    void DrainUploads(FunctionRef<void(const Upload&)> upload, bool awaitAll);
    /// Whether pictures wait to be painted or uploaded.
    bool HasUploads() const { return !uploads.empty(); }

private:
    /// A stretch of a page's skyline: the lowest free row above the pictures from `x` for `width` texels.
    struct Span {
        int x;
        int y;
        int width;
    };
    /// A rectangle of a page, with the padding: a picture's, or a free one inside what the small pictures have taken,
    /// that a freed one left.
    struct Room {
        Size2 position;
        Size2 size;
    };
    /// What a painter gives back: its pixels, or why it failed. The failure travels as text, since an exception
    /// that a worker throws and the main thread reads would be shared between them.
    struct Painted {
        Bitmap pixels;
        std::string failure;
    };

    /// A picture's place, with its padding, and its pixels or the work that makes them until they are uploaded.
    struct Slot {
        /// 0 while the slot is free.
        std::uint32_t serial = 0;
        int page = 0;
        Room room;
        /// The frame that last drew from it.
        std::uint64_t drawn = 0;
        Bitmap pixels;
        std::future<Painted> painting;
        bool isUploaded = false;

        /// Whether its pixels are there, or on the page already.
        bool IsPainted() const;
    };
    /// A slot whose picture waits to be uploaded, as it was when the picture was added.
    struct Waiting {
        std::uint32_t slot;
        std::uint32_t serial;
    };
    struct Page {
        int side;
        /// Of the small pictures, which are packed from the bottom up; from left to right.
        std::vector<Span> skyline;
        std::vector<Room> rooms;
        /// Where the large pictures lie. They are placed against one another, the top of the page and the skyline,
        /// so that the room that one leaves is whole again once it goes, whatever lay around it.
        std::vector<Room> large;
    };

    /// Room for `size` and the padding around it.
    Slot& Place(Size2 size, AtlasRegion& region);
    /// Takes room for a padded picture on a page that exists, if it fits: a small one in a freed room, or else by the
    /// skyline; a large one as near to the top of a page as it fits.
    std::optional<std::pair<int, Size2>> Fit(Size2 padded, bool isLarge);
    /// Frees the pictures that the last frames did not draw, least recently drawn first, until `padded` fits.
    std::optional<std::pair<int, Size2>> Reclaim(Size2 padded, bool isLarge);
    void Free(std::uint32_t slot);
    /// Where a small picture of `size` lies lowest on the skyline, clear of the large ones, if it fits.
    static std::optional<Size2> Lowest(const Page& page, Size2 size);
    /// Where a large picture of `size` lies highest, clear of the other large ones and above the skyline, if it fits;
    /// of two as high, the one further left.
    static std::optional<Size2> Highest(const Page& page, Size2 size);
    /// Whether a picture of `size` at `position` would overlap a large one.
    static bool OverlapsLarge(const Page& page, Size2 position, Size2 size);
    /// The highest that `skyline` stands between `x` and `x + width`.
    static int HighestOver(const std::vector<Span>& skyline, int x, int width);
    /// Sets `skyline` to `y` between `x` and `x + width`.
    static void SetOver(std::vector<Span>& skyline, int x, int width, int y);
    /// Takes the tightest room that a freed small picture left and that `size` fits into, if any, and keeps what is
    /// left of it.
    std::optional<std::pair<int, Size2>> TakeRoom(Size2 size);

    std::vector<Page> pages;
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::uint32_t lastSerial = 0;
    /// In the order in which they were added; those of freed slots are passed over.
    std::vector<Waiting> uploads;
    std::uint32_t generation = 1;
    std::uint64_t frame = 0;
    /// Of the frame whose pictures this frame keeps as well, if any.
    std::optional<std::uint64_t> kept;
    bool isWhole = true;
};

}  // namespace sw
