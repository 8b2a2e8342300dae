/*
 * Records shapes into a Painter and checks the result by two routes: pixels read back from the
 * shared graphics device, and the painter's own answers about which parts of the screen its opaque
 * areas hide. Draw is the route to pixels: it opens a black frame, loads the painter's list, draws
 * its batches and returns the picture. The tests of hiding set the screen to 100 x 100 first and
 * mostly need no drawing. Flag supplies art whose colours tell up from down, so that one sample
 * shows which part of a sprite landed at a place. Coordinates count upwards from the bottom left.
 */
#include "engine/render/painter.h"

#include <functional>

#include <glm/ext/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/backend/graphics_device.h"
#include "support/engine/screenshot.h"

namespace sw {
namespace {

using test::IsNear;

// The list is loaded whole and its batches are handed over apart, so a caller can draw fewer
// batches of the same loaded list, as the test of cutting does.
Bitmap Draw(const Painter& painter, Size2 size = {100, 100}) {
    GraphicsDevice& device = GraphicsDevice::Shared();
    device.BeginFrame(size, Colors::black);
    device.BeginOverlay();
    device.LoadPaint(painter.List());
    device.DrawPaint(painter.List().batches);
    return device.ReadBack();
}

/// Red above blue, in a green frame that is its border.
std::shared_ptr<Sprite> Flag() {
    return Sprite::FromSvg(R"(<svg width="32" height="32" data-border="4"><rect width="32" height="32" fill="#0f0"/>
        <rect x="4" y="4" width="24" height="12" fill="#f00"/><rect x="4" y="16" width="24" height="12" fill="#00f"/></svg>)");
}

TEST(Painter, DrawsBoxesArtClipsAndBlendsInOneCall) {
    Painter painter;
    // The radius of 12 leaves the pixel at (0, 0) black, and the border of 3 makes (20, 1) white
    // while (20, 20) is the red inside.
    painter.DrawBox({{0, 0}, {40, 40}},
                    {.color = Colors::red, .radius = 12, .borderWidth = 3, .borderColor = Colors::white});
    // Slicing keeps the frame 4 pixels wide: y = 97 is green and y = 92 is red already. A plain
    // stretch from 32 to 100 would make the frame 12.5 pixels high and leave green at 92.
    painter.DrawSliced(*Flag(), {{50, 0}, {100, 100}});
    {
        const Painter::Scope scope(painter);
        painter.Translate({10, 10});
        // The clip is given in the moved coordinates, so it covers 10 to 20 on the screen. Pixel
        // (19, 19) lies within and gets half of blue added to red, which is (1, 0, 0.5); pixel
        // (20, 20) is just outside and stays red.
        painter.Clip({{0, 0}, {10, 10}});
        painter.SetAdditive(true);
        painter.MultiplyAlpha(0.5f);
        painter.DrawRect({{-50, -50}, {50, 50}}, Colors::blue);
    }
    // The scope has ended, so its shift, clip, blending and alpha must be gone: this rect lands at
    // the left edge in full white.
    painter.DrawRect({{0, 90}, {10, 100}}, Colors::white);
    const Bitmap picture = Draw(painter);

    const std::tuple<int, int, Color> expected[] = {
        {0, 0, Colors::black},   {20, 1, Colors::white}, {20, 20, Colors::red},
        {19, 19, {1, 0, 0.5f}},  {75, 80, Colors::red},  {75, 20, Colors::blue},
        {75, 97, Colors::green}, {75, 92, Colors::red},  {5, 95, Colors::white}};
    for (const auto& [x, y, color] : expected) EXPECT_TRUE(IsNear(picture.At(x, y), color)) << x << ", " << y;
    // Rounded box, sliced art, clipping and additive blending must not split the batch.
    EXPECT_EQ(GraphicsDevice::Shared().DrawCalls(), 1);
}

// Covers may answer no for an area that is in fact hidden, but a yes must hold for every pixel,
// since what lies below can then be skipped.
TEST(Painter, KnowsWhenPlainOpaqueAreasHideTheScreen) {
    Screen::Set({100, 100});
    const Rect screen{{0, 0}, {100, 100}};
    const struct {
        const char* name;
        std::function<void(Painter&)> paint;
        // A pixel counts by its centre. The box that ends at 99.8 is opaque up to 99.3, as its
        // last half pixel is smoothed, and so misses the centre of the top row at 99.5.
        bool covers;
    } cases[] = {
        {"a rect", [&](Painter& p) { p.DrawRect(screen, Colors::red); }, true},
        {"nothing", [](Painter&) {}, false},
        {"a translucent rect", [&](Painter& p) { p.DrawRect(screen, Colors::red.WithAlpha(0.99f)); }, false},
        {"under a faded scope",
         [&](Painter& p) {
             p.MultiplyAlpha(0.5f);
             p.DrawRect(screen, Colors::red);
         },
         false},
        {"additive",
         [&](Painter& p) {
             p.SetAdditive(true);
             p.DrawRect(screen, Colors::red);
         },
         false},
        {"two halves and art between",
         [](Painter& p) {
             // The halves overlap just enough: the box is opaque from 50.45 + 0.5 = 50.95, below
             // the rect's end at 51. The sprite drawn over the seam must not spoil what the rect
             // covers.
             p.DrawRect({{0, 0}, {100, 51}}, Colors::red);
             p.DrawSprite(*Flag(), {{0, 40}, {100, 60}});
             // The last half pixel of a box's edge is smoothed.
             p.DrawBox({{0, 50.45f}, {100, 100}}, {.color = Colors::blue, .bottomColor = Colors::green});
         },
         true},
        {"halves with a row of pixels between",
         [](Painter& p) {
             // The first rect takes the rows whose centres lie below 50.2 and the second those
             // above 50.8, so the row with its centre at 50.5 belongs to neither.
             p.DrawRect({{0, 0}, {100, 50.2f}}, Colors::red);
             p.DrawRect({{0, 50.8f}, {100, 100}}, Colors::red);
         },
         false},
        {"a box whose smoothed edge lies on the screen's last pixels",
         [](Painter& p) { p.DrawBox({{0, 0}, {100, 99.8f}}, {.color = Colors::red}); }, false},
        {"a card whose round corners show what lies below",
         [&](Painter& p) { p.DrawBox(screen, {.color = Colors::red, .radius = 10}); }, false},
        {"a card with its corners beyond the screen",
         [](Painter& p) { p.DrawBox({{-20, -20}, {120, 120}}, {.color = Colors::red, .radius = 10}); }, true},
        {"clipped",
         [&](Painter& p) {
             p.Clip({{0, 0}, {100, 90}});
             p.DrawRect(screen, Colors::red);
         },
         false},
        {"scaled",
         [](Painter& p) {
             // Areas are judged after the transform: 50 x 50 at twice the size is the whole
             // screen.
             p.Scale({2, 2});
             p.DrawRect({{0, 0}, {50, 50}}, Colors::red);
         },
         true},
        {"turned",
         [](Painter& p) {
             // The turned rect does hide the screen, since 0.1 radians moves the far corner by
             // about 14 pixels and the rect reaches 50 past each edge. A turned shape is still not
             // counted.
             p.Transform(glm::rotate(Mat4(1), 0.1f, Vec3(0, 0, 1)));
             p.DrawRect({{-50, -50}, {150, 150}}, Colors::red);
         },
         false},
        {"half filled",
         [&](Painter& p) {
             p.SetFill(screen, {.amount = 0.5f});
             p.DrawRect(screen, Colors::red);
         },
         false},
    };
    Painter painter;
    for (const auto& [name, paint, covers] : cases) {
        // The cases change alpha, blending, clip and transform without a scope, so Clear has to
        // reset this state along with the list, or a fade would leak into the next case.
        painter.Clear();
        paint(painter);
        EXPECT_EQ(painter.Covers(screen), covers) << name;
    }
}

TEST(Painter, CutsAwayWhatTheOpaqueAreasHide) {
    Screen::Set({100, 100});
    Painter painter;
    // This box lies wholly under the blue rect that follows, so it is what may be cut away.
    painter.DrawBox({{10, 10}, {20, 20}}, {.color = Colors::red, .radius = 3});
    painter.DrawRect({{0, 0}, {100, 60}}, Colors::blue);
    painter.DrawTexture(std::make_shared<Texture>(4, 4), {{10, 10}, {30, 30}});
    // Blue reaches up to 60 and green starts at 50, so the screen is hidden only by both together.
    // The mark must therefore lie before the blue rect, which also keeps the texture drawn between
    // them.
    painter.DrawRect({{0, 50}, {100, 100}}, Colors::green);
    painter.DrawSprite(*Flag(), {{40, 40}, {60, 60}});
    const std::optional<PaintMark> hidden = painter.HiddenBefore({{0, 0}, {100, 100}});
    ASSERT_TRUE(hidden);
    std::vector<PaintBatch> batches;
    painter.BatchesFrom(*hidden, batches);
    // The first box's batch is left out.
    EXPECT_EQ(batches.size(), painter.List().batches.size() - 1);
    const Bitmap whole = Draw(painter);
    const Bitmap cut = [&] {
        GraphicsDevice& device = GraphicsDevice::Shared();
        device.BeginFrame({100, 100}, Colors::black);
        device.BeginOverlay();
        device.LoadPaint(painter.List());
        // The device holds the whole list and gets the shorter row of batches, so these must still
        // point at the right places in the uncut list.
        device.DrawPaint(batches);
        return device.ReadBack();
    }();
    EXPECT_EQ(whole.pixels, cut.pixels);
    // One row more than the painted 100 is left open, so there is no place before which everything
    // is hidden.
    EXPECT_FALSE(painter.HiddenBefore({{0, 0}, {100, 101}}));
}

TEST(Painter, FindsTheWholePixelsThatItsOpaqueAreasLeaveToBeSeen) {
    Screen::Set({100, 100});
    const Rect screen{{0, 0}, {100, 100}};
    const struct {
        const char* name;
        std::function<void(Painter&)> paint;
        // The parts are compared in order: from the bottom up, and from left to right within a
        // band. A bar up to 20.4 or 20.5 leaves row 20 to be seen, one up to 20.6 hides it,
        // because the area must pass the centre at 20.5.
        std::vector<Rect> seen;
    } cases[] = {
        {"nothing", [](Painter&) {}, {screen}},
        {"a translucent bar",
         [](Painter& p) { p.DrawRect({{0, 0}, {100, 20}}, Colors::red.WithAlpha(0.5f)); },
         {screen}},
        {"a bar short of a pixel's centre",
         [](Painter& p) { p.DrawRect({{0, 0}, {100, 20.4f}}, Colors::red); },
         {{{0, 20}, {100, 100}}}},
        {"a bar past a pixel's centre",
         [](Painter& p) { p.DrawRect({{0, 0}, {100, 20.6f}}, Colors::red); },
         {{{0, 21}, {100, 100}}}},
        {"a bar that ends on a pixel's centre",
         [](Painter& p) { p.DrawRect({{0, 0}, {100, 20.5f}}, Colors::red); },
         {{{0, 20}, {100, 100}}}},
        {"a card in the middle",
         [](Painter& p) { p.DrawRect({{20, 20}, {80, 80}}, Colors::red); },
         {{{0, 0}, {100, 20}}, {{0, 20}, {20, 80}}, {{80, 20}, {100, 80}}, {{0, 80}, {100, 100}}}},
        {"two cards with a gap between, one above the screen",
         [](Painter& p) {
             p.DrawRect({{0, 0}, {45, 50}}, Colors::red);
             // This card reaches 50 above the screen, and the part beyond the edge must not show
             // up in the result.
             p.DrawRect({{55, 0}, {100, 150}}, Colors::red);
         },
         {{{45, 0}, {55, 50}}, {{0, 50}, {55, 100}}}},
        {"steps that leave one column beside them",
         [](Painter& p) {
             // The two steps hide 0 to 60 together. The column beside them comes back as one rect,
             // not cut at 10 and 30 where the steps begin and end.
             p.DrawRect({{0, 0}, {50, 30}}, Colors::red);
             p.DrawRect({{0, 10}, {50, 60}}, Colors::red);
         },
         {{{50, 0}, {100, 60}}, {{0, 60}, {100, 100}}}},
        {"a card whose round corners show what lies below",
         [&](Painter& p) { p.DrawBox(screen, {.color = Colors::red, .radius = 10}); },
         {{{0, 0}, {10, 10}}, {{90, 0}, {100, 10}}, {{0, 90}, {10, 100}}, {{90, 90}, {100, 100}}}},
        {"everything", [&](Painter& p) { p.DrawRect(screen, Colors::red); }, {}},
    };
    Painter painter;
    std::vector<Rect> seen;
    for (const auto& [name, paint, expected] : cases) {
        painter.Clear();
        paint(painter);
        // The vector is reused and must be emptied by the call: the last case expects nothing
        // right after one that left four corners.
        painter.SeenParts(screen, seen);
        EXPECT_EQ(seen, expected) << name;
    }
}

TEST(Painter, FillsFromEachOrigin) {
    // The quarters that show, clockwise from the top right.
    const std::pair<Fill, std::string_view> cases[] = {{{FillOrigin::Left, 0.5f}, "..##"},
                                                       {{FillOrigin::Top, 0.5f}, "#..#"},
                                                       {{FillOrigin::RadialTop, 0.75f}, "###."},
                                                       {{FillOrigin::RadialRight, 0.25f, false}, "#..."},
                                                       {{FillOrigin::RadialTop, 0}, "...."}};
    // Left at one half shows x below 50, which are the last two samples. RadialTop at 0.75 turns
    // clockwise over the first three quarters; the false in RadialRight turns the other way, from
    // the right up into the top right quarter.
    for (const auto& [fill, quarters] : cases) {
        Painter painter;
        painter.DrawFilled(*Flag(), {{0, 0}, {100, 100}}, fill);
        const Bitmap picture = Draw(painter);
        std::string shown;
        for (Size2 at : {Size2{75, 75}, {75, 25}, {25, 25}, {25, 75}}) {
            // The samples lie on the flag's red and blue, well inside its frame, so black can only
            // mean that the quarter was not filled.
            shown += IsNear(picture.At(at.x, at.y), Colors::black) ? '.' : '#';
        }
        EXPECT_EQ(shown, quarters);
    }
}

TEST(Painter, ShowsATextureAsItIsNow) {
    const auto texture = std::make_shared<Texture>(1, 2);
    // Without blending between the two pixels, rows 0 to 49 show the lower one exactly and rows 50
    // and up the other.
    texture->filter = TextureFilter::Point;
    Painter painter;
    painter.DrawTexture(texture, {{0, 0}, {100, 100}});
    // The texture was recorded once, before its pixels were set. Both rounds draw that same
    // record, so the second has to fetch the pixels anew.
    for (Color color : {Colors::red, Colors::green}) {
        texture->SetPixel(0, 0, color);
        const Bitmap picture = Draw(painter);
        EXPECT_TRUE(IsNear(picture.At(50, 49), color));
        EXPECT_TRUE(IsNear(picture.At(50, 50), Colors::black));
    }
}

TEST(Painter, TextIsSharpAtEveryDensity) {
    TextLayout layout;
    layout.Set("I", {.font = Font::BodyBold, .size = 20});
    for (float density : {1.0f, 3.0f, 8.0f}) {
        Painter painter;
        painter.Scale(Vec2(density));
        painter.DrawText(layout, {2, 0});
        const Bitmap picture = Draw(painter, {100, 200});
        // One row of pixels across the stem of the letter. At density 8 this is row 96, in which
        // at least 16 pixels must be fully lit.
        const auto row = std::span(picture.pixels).subspan(100 * static_cast<int>(12 * density), 100);
        EXPECT_GE(std::ranges::count(row, 255, &Color32::r), 2 * density);
        // One half-lit pixel is allowed on each side of the stem. A glyph painted small and
        // enlarged would have a wider blur.
        EXPECT_LE(std::ranges::count_if(row, [](Color32 pixel) { return pixel.r > 8 && pixel.r < 247; }), 2);
    }
}

}  // namespace
}  // namespace sw
