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
};

/// The shared pages that glyphs and small art are drawn from, so that they batch. Pixels only pass through on their
/// way to the graphics card.
class Atlas {
public:
    /// Of the first page, and of a later one that a picture too large for a smaller page begins.
    static constexpr int pageSide = 2048;
    /// Later pages mostly take the few pictures that no longer fit, and a page costs its whole size in memory.
    static constexpr int laterPageSide = 1024;
    static constexpr int maxPictureSide = 1024;

    struct Upload {
        int page;
        Size2 position;
        Bitmap pixels;
    };

    static Atlas& Shared();

    /// Takes premultiplied pixels.
    AtlasRegion Add(const Bitmap& picture);
    /// Keeps room for a picture of `size` that `paint` makes on a worker thread while the frame goes on. It is waited
    /// for when the uploads drain; a picture of another size is cut or filled out with clear pixels to fit, and one
    /// that fails is reported and left clear. `paint` returns premultiplied pixels and must own what it reads.
    AtlasRegion Add(Size2 size, std::function<Bitmap()> paint);
    /// False once the region has been evicted; its owner then adds the picture again.
    bool Holds(const AtlasRegion& region) const { return region.generation == generation; }
    /// Evicts everything once the pages take more room than two of the first page's size. Call it only between
    /// frames.
    void Trim();
    /// Of the pages in use.
    int PageCount() const { return static_cast<int>(pages.size()); }
    /// In texels; `pageSide` for a page that is not in use.
    int PageSide(int page) const;
    void DrainUploads(FunctionRef<void(const Upload&)> upload);
    /// Whether pictures wait to be uploaded.
    bool HasUploads() const { return !uploads.empty(); }

private:
    /// A stretch of a page's skyline: the lowest free row above the pictures from `x` for `width` texels.
    struct Span {
        int x;
        int y;
        int width;
    };
    struct Page {
        int side;
        /// From left to right.
        std::vector<Span> skyline;
    };

    /// What a painter gives back: its pixels, or why it failed. The failure travels as text, since an exception
    /// that a worker throws and the main thread reads would be shared between them.
    struct Painted {
        Bitmap pixels;
        std::string failure;
    };

    /// Either its pixels or the work that makes them.
    struct Pending {
        int page;
        Size2 position;
        /// With the padding.
        Size2 size;
        Bitmap pixels;
        std::future<Painted> painting;
    };

    /// Room for `size` and the padding around it.
    Pending& Place(Size2 size, AtlasRegion& region);
    /// Where a picture of `size` lies lowest on the page, if it fits.
    static std::optional<Size2> Lowest(const Page& page, Size2 size);
    static void Raise(Page& page, Size2 position, Size2 size);

    std::vector<Page> pages;
    std::vector<Pending> uploads;
    std::uint32_t generation = 1;
};

}  // namespace sw
