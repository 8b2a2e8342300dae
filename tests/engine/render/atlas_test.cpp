/*
 * Adds pictures to the atlas, either ready or painted by a function, and checks where they lie,
 * what is uploaded for them and when their room goes to others. The tests all work on the one
 * Atlas::Shared(), so pages, pictures and waiting uploads carry over from one test to the next;
 * Drain takes the uploads that wait, and EmptyAtlas brings the page count back to zero. Trim steps
 * to the next frame and Drew marks a region as drawn in it. A region that neither this frame nor
 * the last drew may lose its room to a later Add, after which Holds is false for it.
 */
#include "engine/render/atlas.h"

#include <future>
#include <stdexcept>

#include <gtest/gtest.h>

#include "base/error.h"

namespace sw {
namespace {

// Stands outside the test because the sink set there captures nothing and is not taken back at the
// test's end, so it may be called when the test's locals are gone.
std::vector<std::string> reported;

/// The pictures in the order in which they would reach the graphics card, each with its padding as its page holds it:
/// the strips of the padding and then the picture, which together cover its room once.
std::vector<Bitmap> Drain() {
    // Collected first and put together afterwards, because a picture's place is known only from
    // the fifth part of its group, while the strips come before it.
    std::vector<Atlas::Upload> parts;
    Atlas::Shared().DrainUploads([&](const Atlas::Upload& upload) { parts.push_back(upload); },
                                 Atlas::Shared().IsWhole());
    std::vector<Bitmap> pictures;
    EXPECT_EQ(parts.size() % 5, 0);
    // The bound leaves out an incomplete group at the end, so that parts[first + 4] exists even
    // when the check above has failed.
    for (std::size_t first = 0; first + 5 <= parts.size(); first += 5) {
        const Atlas::Upload& picture = parts[first + 4];
        // The room begins one texel before the picture on both axes and is two larger: a 4 by 3
        // picture at (1, 1) has its room at (0, 0), 6 by 5 texels large.
        const Size2 corner = picture.position - 1;
        Bitmap room(picture.pixels.size + 2);
        // Counts the writes to each texel of the room, so that a gap between the parts shows as 0
        // and an overlap as 2, neither of which the pixels alone would tell.
        std::vector<int> writes(room.pixels.size());
        for (std::size_t part = first; part < first + 5; ++part) {
            EXPECT_EQ(parts[part].page, picture.page);
            const Bitmap& pixels = parts[part].pixels;
            for (int y = 0; y < pixels.size.y; ++y) {
                for (int x = 0; x < pixels.size.x; ++x) {
                    const Size2 at = parts[part].position - corner + Size2(x, y);
                    const bool isInside = at.x >= 0 && at.y >= 0 && at.x < room.size.x && at.y < room.size.y;
                    EXPECT_TRUE(isInside) << at.x << "," << at.y;
                    // A part that reaches out of the room has failed the check already; writing it
                    // would index outside the bitmap and the counts.
                    if (!isInside) continue;
                    room.At(at.x, at.y) = pixels.At(x, y);
                    ++writes[static_cast<std::size_t>(at.y) * room.size.x + at.x];
                }
            }
        }
        EXPECT_TRUE(std::ranges::all_of(writes, [](int count) { return count == 1; }));
        pictures.push_back(std::move(room));
    }
    return pictures;
}

/// Adds full pages until the atlas evicts, so that it begins empty.
void EmptyAtlas() {
    for (int tries = 0; tries < 3 && Atlas::Shared().PageCount() > 0; ++tries) {
        Atlas::Shared().Add(Bitmap(Size2(Atlas::maxPictureSide)));
        Atlas::Shared().Trim();
    }
    // A failed ASSERT returns from this helper only, so the test that called it runs on with an
    // atlas that is not empty.
    ASSERT_EQ(Atlas::Shared().PageCount(), 0);
}

// A painted picture has its size promised to Add before it is painted, so the region must keep
// that size whatever the function returns or throws. The three pictures must also come out of
// Drain in the order in which they were added.
TEST(Atlas, PaintedPicturesFitTheirRoomAndFailuresStayClear) {
    // Takes what earlier tests left waiting, as the uploads are counted below.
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
        // The painted 6 by 2 picture is cut to 4 texels across and leaves the third row of its 4
        // by 3 room clear. With the padding, row 0 repeats the first red row, rows 1 and 2 are the
        // picture, row 3 is the clear one and row 4 repeats that, hence red for y < 3 only.
        for (int y = 0; y < 5; ++y) EXPECT_EQ(cut.At(x, y) == red, y < 3) << x << "," << y;
    }
    EXPECT_EQ(uploads[1].size, Size2(4, 4));
    // The picture whose function threw still uploads its whole 4 by 4 room, padding included, so
    // nothing that lay there before shows through.
    EXPECT_TRUE(std::ranges::all_of(uploads[1].pixels, [](Color32 pixel) { return pixel == Color32{}; }));
    ASSERT_EQ(reported.size(), 1);
    EXPECT_NE(reported[0].find("damaged"), std::string::npos);
    EXPECT_EQ(uploads[2].At(1, 1), red);
    EXPECT_TRUE(Drain().empty());
}

// Each texel holds its own coordinates as its colour, so a strip taken from the wrong edge or
// running backwards is noticed. For the room's corner at (4, 3), clamping gives (2, 1), the
// picture's last texel.
TEST(Atlas, ThePaddingRepeatsTheTexelsOfEachEdge) {
    Drain();
    Bitmap picture({3, 2});
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x)
            picture.At(x, y) = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 255};
    }
    Atlas::Shared().Add(picture);
    const std::vector<Bitmap> uploads = Drain();
    ASSERT_EQ(uploads.size(), 1);
    ASSERT_EQ(uploads[0].size, Size2(5, 4));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(uploads[0].At(x, y), picture.At(std::clamp(x - 1, 0, 2), std::clamp(y - 1, 0, 1)))
                << x << "," << y;
    }
}

TEST(Atlas, AFrameTakesWhatIsPaintedAndAWholeFrameWaitsForTheRest) {
    Atlas& atlas = Atlas::Shared();
    static constexpr Color32 red{255, 0, 0, 255};
    std::promise<void> gate;
    // The painting function holds a copy of the shared future. Should an ASSERT leave the test
    // early, destroying the promise makes the future ready too, so the function does not wait for
    // ever.
    const std::shared_future<void> open = gate.get_future().share();
    atlas.Trim();
    // Add has to return while the gate is still shut; if it painted the picture itself before
    // returning, the test would hang here.
    const AtlasRegion slow = atlas.Add({2, 2}, [open] {
        open.wait();
        return Bitmap({2, 2}, red);
    });
    const AtlasRegion given = atlas.Add(Bitmap({1, 1}, red));
    EXPECT_FALSE(atlas.Shows(slow));
    EXPECT_TRUE(atlas.Shows(given));
    const std::vector<Bitmap> first = Drain();
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first[0].size, Size2(3, 3));
    // The slow picture is still owed: the drain passed over it without losing it.
    EXPECT_TRUE(atlas.HasUploads());

    // A further frame changes nothing while the gate is shut: the slow picture stays hidden and no
    // upload is repeated for the given one.
    atlas.Trim();
    EXPECT_FALSE(atlas.Shows(slow));
    EXPECT_TRUE(atlas.Shows(given));
    EXPECT_TRUE(Drain().empty());

    gate.set_value();
    atlas.Trim();
    atlas.WaitThisFrame();
    EXPECT_TRUE(atlas.Shows(slow));
    const std::vector<Bitmap> last = Drain();
    ASSERT_EQ(last.size(), 1);
    // In the 4 by 4 room (2, 2) is the picture's own last texel, not padding.
    EXPECT_EQ(last[0].At(2, 2), red);
    EXPECT_FALSE(atlas.HasUploads());
    atlas.Trim();
    EXPECT_TRUE(atlas.Shows(slow));
}

TEST(Atlas, APictureWhoseRoomIsGivenAwayWhileItIsPaintedNeverLands) {
    Atlas& atlas = Atlas::Shared();
    static constexpr Color32 red{255, 0, 0, 255};
    static constexpr Color32 blue{0, 0, 255, 255};
    // With a texel of padding on each side, a picture takes a quarter of the page's width and half
    // its height, so eight of them fill a page exactly.
    static constexpr Size2 eighth{Atlas::pageSide / 4 - 2, Atlas::pageSide / 2 - 2};
    std::promise<void> gate;
    const std::shared_future<void> open = gate.get_future().share();
    atlas.Trim();
    const AtlasRegion painting = atlas.Add(eighth, [open] {
        open.wait();
        return Bitmap(eighth, red);
    });
    // The other seven fill the page, and the frames draw them only.
    std::vector<AtlasRegion> others;
    for (int i = 0; i < 7; ++i) others.push_back(atlas.Add(Bitmap(eighth)));
    // Seven and not eight, as the first picture still waits at the gate.
    EXPECT_EQ(Drain().size(), 7);
    // After these frames the unfinished picture is the only one of the eight not drawn lately, so
    // its room is the one to be given away.
    for (int frame = 0; frame < 3; ++frame) {
        atlas.Trim();
        for (const AtlasRegion& region : others) atlas.Drew(region);
    }
    const AtlasRegion instead = atlas.Add(Bitmap(eighth, blue));
    EXPECT_EQ(instead.area, painting.area);
    EXPECT_FALSE(atlas.Holds(painting));

    gate.set_value();
    // The red painting may finish only now, after its room went to the blue picture. A single
    // upload, and that one blue, shows that the late result was dropped instead of overwriting the
    // new owner.
    atlas.WaitThisFrame();
    const std::vector<Bitmap> uploads = Drain();
    ASSERT_EQ(uploads.size(), 1);
    EXPECT_EQ(uploads[0].At(1, 1), blue);
    EXPECT_FALSE(atlas.HasUploads());
}

TEST(Atlas, FillsTheGapsOfItsPagesBeforeItBeginsOne) {
    const auto add = [](Size2 size) { return Atlas::Shared().Add(Bitmap(size)); };
    constexpr int side = Atlas::pageSide;
    // Large pictures stack from the top down, small ones from the bottom up.
    const AtlasRegion top = add({800, 800});
    // Taken from the first picture rather than assumed to be 0, since earlier tests may have left
    // pages behind.
    const int first = top.page;
    EXPECT_EQ(top.area.max.y, side - 1);
    const AtlasRegion next = add({800, 800});
    EXPECT_EQ(next.page, first);
    EXPECT_EQ(next.area.max.y, side - 1);
    // The distance of 2 between neighbours is one texel of padding from each, and the distance of
    // 1 to the page's border is the picture's own.
    EXPECT_EQ(next.area.min.x, top.area.max.x + 2);
    const AtlasRegion below = add({800, 800});
    EXPECT_EQ(below.area.max.y + 2, top.area.min.y);
    const AtlasRegion small = add({50, 30});
    EXPECT_EQ(small.page, first);
    EXPECT_EQ(small.area.min.y, 1);
    // Beside the others, without overlapping.
    const AtlasRegion tall = add({800, 150});
    EXPECT_EQ(tall.page, first);
    EXPECT_EQ(tall.area.min.x, below.area.max.x + 2);
    EXPECT_EQ(tall.area.max.y + 2, next.area.min.y);
    // Below the upper row and the tall picture, this one would need 802 + 152 + 902 = 1856 texels
    // of height, more than the page has, so a second page begins.
    EXPECT_EQ(add({800, 900}).page, first + 1);
    // The first page still takes what fits into it.
    EXPECT_EQ(add({40, 40}).page, first);
    EXPECT_THROW(add({Atlas::maxPictureSide + 1, 10}), ArgumentError);
    Drain();
}

TEST(Atlas, ALargePictureFitsBesideOthersOfOtherHeightsAndLeavesItsRoomWhole) {
    Atlas& atlas = Atlas::Shared();
    const auto add = [&](Size2 size) { return atlas.Add(Bitmap(size)); };
    EmptyAtlas();
    constexpr int side = Atlas::pageSide;
    // A wide one too wide to stand beside the first goes below it, and leaves room above it, beside the first.
    const AtlasRegion corner = add({800, 300});
    // Beside the first it would need 802 + 1002 = 1804 texels across, more than a page's side, so
    // it begins at the left border again.
    const AtlasRegion wide = add({1000, 800});
    ASSERT_EQ(wide.area.min.x, 1);
    ASSERT_EQ(wide.area.max.y + 2, corner.area.min.y);
    // It needs 802 + 902 = 1704 texels across, which the page has, and is as high as the corner
    // picture, so it fits exactly above the wide one.
    const AtlasRegion beside = add({900, 300});
    EXPECT_EQ(beside.page, 0);
    EXPECT_EQ(beside.area.min.x, corner.area.max.x + 2);
    EXPECT_EQ(beside.area.max.y, side - 1);
    const AtlasRegion below = add({1000, 460});
    EXPECT_EQ(below.area.max.y + 2, wide.area.min.y);

    // Once it goes, its room takes another as large, and the others stay.
    const std::vector<AtlasRegion> kept{corner, wide, below};
    for (int frame = 0; frame < 3; ++frame) {
        atlas.Trim();
        for (const AtlasRegion& region : kept) atlas.Drew(region);
    }
    // Getting the very same area back shows that the freed room was not left in pieces or used up
    // in part.
    const AtlasRegion instead = add({900, 300});
    EXPECT_FALSE(atlas.Holds(beside));
    EXPECT_EQ(instead.page, 0);
    EXPECT_EQ(instead.area, beside.area);
    EXPECT_TRUE(std::ranges::all_of(kept, [&](const AtlasRegion& region) { return atlas.Holds(region); }));
    EXPECT_EQ(atlas.PageCount(), 1);
    Drain();
}

TEST(Atlas, PicturesThatTheLastFramesDidNotDrawGiveUpTheirRoom) {
    Atlas& atlas = Atlas::Shared();
    const auto add = [&](Size2 size) { return atlas.Add(Bitmap(size)); };
    // Eight pictures fill the first page: four at the top, then four at the bottom.
    constexpr Size2 eighth{Atlas::pageSide / 4 - 2, Atlas::pageSide / 2 - 2};
    std::vector<AtlasRegion> eighths;
    for (int i = 0; i < 8; ++i) eighths.push_back(add(eighth));
    ASSERT_TRUE(std::ranges::all_of(eighths, [](const AtlasRegion& region) { return region.page == 0; }));
    ASSERT_EQ(eighths[4].area.min.y, 1);
    const auto nextFrame = [&](int drawn) {
        atlas.Trim();
        for (int i = 0; i < drawn; ++i) atlas.Drew(eighths[i]);
    };

    // Afterwards picture 6 was last drawn two frames before the current one and picture 7 in none
    // of the three, so both could go, but 7 goes first.
    nextFrame(7);
    nextFrame(6);
    nextFrame(6);
    // The one drawn least recently goes first, and only as many as make room.
    const AtlasRegion instead = add(eighth);
    EXPECT_EQ(instead.page, 0);
    EXPECT_EQ(instead.area, eighths[7].area);
    EXPECT_FALSE(atlas.Holds(eighths[7]));
    EXPECT_TRUE(atlas.Holds(eighths[6]));

    // Neighbours that come free make room for a picture as wide as both.
    nextFrame(6);
    nextFrame(6);
    // Two neighbours with their padding cover 2 * (eighth.x + 2) texels, which is this width plus
    // its own padding of 2. It fits only if the two freed rooms are joined.
    const AtlasRegion wide = add({2 * eighth.x + 2, eighth.y});
    EXPECT_EQ(wide.page, 0);
    EXPECT_EQ(wide.area.min, eighths[6].area.min);
    EXPECT_FALSE(atlas.Holds(eighths[6]));
    EXPECT_FALSE(atlas.Holds(instead));

    // What this frame or the last drew keeps its room.
    nextFrame(1);
    EXPECT_EQ(add(eighth).page, 1);
    EXPECT_TRUE(std::ranges::all_of(eighths | std::views::take(6),
                                    [&](const AtlasRegion& region) { return atlas.Holds(region); }));
    EXPECT_TRUE(atlas.Holds(wide));
    Drain();
}

TEST(Atlas, AKeptFrameKeepsTheRoomOfWhatItDrew) {
    Atlas& atlas = Atlas::Shared();
    const auto add = [&](Size2 size) { return atlas.Add(Bitmap(size)); };
    EmptyAtlas();
    // Four quarters fill the first page.
    constexpr Size2 quarter(Atlas::pageSide / 2 - 2);
    std::vector<AtlasRegion> quarters;
    for (int i = 0; i < 4; ++i) quarters.push_back(add(quarter));
    atlas.Trim();
    for (const AtlasRegion& region : quarters) atlas.Drew(region);
    const std::uint64_t painted = atlas.FrameNumber();
    for (int frame = 0; frame < 3; ++frame) {
        atlas.Trim();
        // Counts everything drawn in the painted frame as drawn in this one too, without a call of
        // Drew for each region. Without it, three frames would be enough for the quarters to lose
        // their room.
        atlas.KeepDrawnIn(painted);
    }
    EXPECT_EQ(add(quarter).page, 1);
    EXPECT_TRUE(std::ranges::all_of(quarters, [&](const AtlasRegion& region) { return atlas.Holds(region); }));
    // Not kept any longer, they give up their room.
    atlas.Trim();
    // One Trim would not do, because the last kept frame would then be the previous one, whose
    // pictures still hold their room.
    atlas.Trim();
    EXPECT_EQ(add(quarter).page, 0);
    EXPECT_FALSE(atlas.Holds(quarters[0]));
    Drain();
}

TEST(Atlas, LaterPagesAreSmallUnlessAPictureNeedsAFullOne) {
    const auto add = [](Size2 size) { return Atlas::Shared().Add(Bitmap(size)); };
    EmptyAtlas();

    // Four quarters fill the first page.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(add(Size2(Atlas::pageSide / 2 - 2)).page, 0);
    const AtlasRegion small = add({500, 500});
    EXPECT_EQ(small.page, 1);
    Atlas::Shared().Trim();
    EXPECT_TRUE(Atlas::Shared().Holds(small));
    EXPECT_EQ(add({Atlas::maxPictureSide, 100}).page, 2);
    // The small second page is filled further although a full third one has been opened since.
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
