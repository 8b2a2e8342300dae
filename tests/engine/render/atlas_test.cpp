#include "engine/render/atlas.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "base/error.h"

namespace sw {
namespace {

std::vector<std::string> reported;

/// The pictures in the order in which they would reach the graphics card.
std::vector<Bitmap> Drain() {
    std::vector<Bitmap> pictures;
    Atlas::Shared().DrainUploads([&](const Atlas::Upload& upload) { pictures.push_back(upload.pixels); });
    return pictures;
}

TEST(Atlas, PaintedPicturesFitTheirRoomAndFailuresStayClear) {
    Drain();
    SetErrorSink([](std::string_view message) { reported.emplace_back(message); });
    static constexpr Color32 red{255, 0, 0, 255};
    const AtlasRegion wide = Atlas::Shared().Add({4, 3}, [] { return Bitmap({6, 2}, red); });
    const AtlasRegion failed = Atlas::Shared().Add({2, 2}, []() -> Bitmap { throw std::runtime_error("damaged"); });
    const AtlasRegion ready = Atlas::Shared().Add(Bitmap({1, 1}, red));
    EXPECT_EQ(wide.area.Size(), Vec2(4, 3));
    EXPECT_EQ(failed.area.Size(), Vec2(2, 2));
    EXPECT_EQ(ready.area.Size(), Vec2(1, 1));

    const std::vector<Bitmap> uploads = Drain();
    ASSERT_EQ(uploads.size(), 3);
    // One texel of padding all round repeats the edge.
    const Bitmap& cut = uploads[0];
    ASSERT_EQ(cut.size, Size2(6, 5));
    for (int x = 0; x < 6; ++x) {
        for (int y = 0; y < 5; ++y) EXPECT_EQ(cut.At(x, y) == red, y < 3) << x << "," << y;
    }
    EXPECT_EQ(uploads[1].size, Size2(4, 4));
    EXPECT_TRUE(std::ranges::all_of(uploads[1].pixels, [](Color32 pixel) { return pixel == Color32{}; }));
    ASSERT_EQ(reported.size(), 1);
    EXPECT_NE(reported[0].find("damaged"), std::string::npos);
    EXPECT_EQ(uploads[2].At(1, 1), red);
    EXPECT_TRUE(Drain().empty());
}

TEST(Atlas, FillsTheGapsOfItsPagesBeforeItBeginsOne) {
    Atlas::Shared().Trim();
    const auto add = [](Size2 size) { return Atlas::Shared().Add(Bitmap(size)); };
    const AtlasRegion wide = add({1900, 500});
    const int first = wide.page;
    for (int row = 1; row < Atlas::pageSide / 512; ++row) EXPECT_EQ(add({1900, 500}).page, first);
    // Beside the wide ones, from the bottom up, without overlapping.
    const AtlasRegion small = add({50, 30});
    EXPECT_EQ(small.page, first);
    EXPECT_EQ(small.area.min.y, wide.area.min.y);
    EXPECT_GE(small.area.min.x, wide.area.max.x + 2);
    const AtlasRegion tall = add({100, 600});
    EXPECT_EQ(tall.page, first);
    EXPECT_GE(tall.area.min.y, small.area.max.y + 2);
    EXPECT_EQ(add({200, 600}).page, first + 1);
    // The first page still takes what fits into it.
    EXPECT_EQ(add({40, 40}).page, first);
    Drain();
}

TEST(Atlas, LaterPagesAreSmallUnlessAPictureNeedsAFullOne) {
    const auto add = [](Size2 size) { return Atlas::Shared().Add(Bitmap(size)); };
    // Full pages until the atlas evicts, so that it begins empty.
    for (int tries = 0; tries < 3 && Atlas::Shared().PageCount() > 0; ++tries) {
        add(Size2(Atlas::pageSide - 2));
        Atlas::Shared().Trim();
    }
    ASSERT_EQ(Atlas::Shared().PageCount(), 0);

    EXPECT_EQ(add({2000, 2000}).page, 0);
    const AtlasRegion small = add({500, 500});
    EXPECT_EQ(small.page, 1);
    Atlas::Shared().Trim();
    EXPECT_TRUE(Atlas::Shared().Holds(small));
    EXPECT_EQ(add({1100, 100}).page, 2);
    EXPECT_EQ(add({400, 400}).page, 1);
    const std::vector<int> sides{Atlas::Shared().PageSide(0), Atlas::Shared().PageSide(1), Atlas::Shared().PageSide(2)};
    EXPECT_EQ(sides, (std::vector<int>{Atlas::pageSide, Atlas::laterPageSide, Atlas::pageSide}));

    // Evicted once the pages take more room than two of the first page's size.
    Atlas::Shared().Trim();
    EXPECT_FALSE(Atlas::Shared().Holds(small));
    EXPECT_EQ(Atlas::Shared().PageCount(), 0);
    EXPECT_EQ(Atlas::Shared().PageSide(0), Atlas::pageSide);
}

}  // namespace
}  // namespace sw
