/*
 * Checks textures and sprites from their bytes to their place in the atlas. The texture tests
 * cover PNG round trips, sampling, and content that is painted on first use. The sprite tests ask
 * SourceAt for a raster at a given scale, and then either push it out of the atlas or hold up the
 * workers to see what is shown meanwhile. Atlas::Shared keeps its state between calls, so the
 * order of draining, trimming and waiting decides what those calls return.
 */
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include "base/error.h"
#include "engine/render/sprite.h"
#include "support/engine/held_workers.h"
#include "support/engine_run.h"

namespace sw {
namespace {

TEST(Texture, SurvivesPngAndRefusesOtherBytes) {
    Texture texture(3, 2);
    // A translucent colour shows whether alpha is kept apart from the colour: the pixels must come
    // back exactly.
    texture.SetPixel(2, 0, {1, 0.2f, 0, 0.4f});
    const std::string png = texture.EncodePng();
    EXPECT_EQ(Texture::Decode(png)->Content().pixels, texture.Content().pixels);
    // A large picture is copied out of the decoder's memory while that memory is given back piece by piece.
    Bitmap large({301, 257});
    // The colours spell out the position, so a shifted row or column would be noticed. Column 300
    // is stored as 44 and 1; the row fits one byte up to 255.
    for (int y = 0; y < large.size.y; ++y) {
        for (int x = 0; x < large.size.x; ++x)
            large.At(x, y) = {static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(x),
                              static_cast<std::uint8_t>(x >> 8), 255};
    }
    const Texture big(large);
    EXPECT_EQ(Texture::Decode(big.EncodePng())->Content().pixels, large.pixels);
    for (const std::string& bytes : {std::string(), png.substr(0, 40), std::string("<svg width='1' height='1'/>")}) {
        EXPECT_THROW(Texture::Decode(bytes), FormatError);
    }
}

TEST(Texture, SamplesBetweenPixelCentresAndRepeats) {
    Texture texture(2, 1);
    texture.SetPixel(1, 0, Colors::white);
    // The centres of two pixels lie at 0.25 and 0.75. At 0 the sample is halfway between the first
    // pixel and the repeated last one, and -0.25 is the same place as 0.75.
    for (const auto& [u, red] : {std::pair{0.25f, 0.0f}, {0.5f, 0.5f}, {0.75f, 1.0f}, {0.0f, 0.5f}, {-0.25f, 1.0f}}) {
        EXPECT_FLOAT_EQ(texture.Sample({u, 0.5f}).r, red) << u;
    }
}

TEST(Texture, OneToBePaintedIsPaintedOnceWhenFirstUsed) {
    test::StartEngine();
    int paintings = 0;
    const Texture later([&] {
        ++paintings;
        Bitmap bitmap({2, 1});
        bitmap.At(1, 0) = Color32::From(Colors::white);
        return bitmap;
    });
    EXPECT_EQ(paintings, 0);
    // Asking for the width is a use already, since the size is known only from the painted bitmap.
    EXPECT_EQ(later.Width(), 2);
    EXPECT_EQ(later.Pixel(1, 0), Colors::white);
    EXPECT_EQ(paintings, 1);

    const Texture failing([]() -> Bitmap { throw FormatError("no art"); });
    // A painter that throws leaves one clear pixel. The error is reported once although the
    // content is asked for twice.
    EXPECT_EQ(failing.Content().size, Size2(1, 1));
    EXPECT_EQ(failing.Pixel(0, 0), Colors::clear);
    EXPECT_EQ(test::TakeErrors("no art"), 1);

    const auto art = Sprite::FromSvg(R"(<svg viewBox="0 0 4 2"><rect width="4" height="2" fill="#fff"/></svg>)");
    const auto texture = art->ToTexture();
    EXPECT_EQ(texture->Content().size, Size2(4, 2));
    EXPECT_EQ(texture->Pixel(3, 1), Colors::white);
}

TEST(Sprite, ArtIsRasterisedAtTheSizeShownAndAgainAfterEviction) {
    const auto sprite = Sprite::FromSvg(R"(<svg viewBox="0 0 20 10"><rect width="20" height="10"/></svg>)");
    EXPECT_EQ(sprite->Size(), Vec2(20, 10));
    const AtlasRegion small = sprite->SourceAt(3)->region;
    // At scale 3 the art needs 60 x 30 pixels and gets 64 x 32. Scale 3.1 needs 62 and shares that
    // raster, while scale 12 needs 240 and gets 256 x 128.
    EXPECT_EQ(small.area.Size(), Vec2(64, 32));
    EXPECT_EQ(sprite->SourceAt(3.1f)->region.area, small.area);
    EXPECT_EQ(sprite->SourceAt(12)->region.area.Size(), Vec2(256, 128));

    // Large bitmaps crowd the atlas until trimming gives up the small raster.
    while (Atlas::Shared().Holds(small)) {
        Atlas::Shared().Add(Bitmap({1000, 1000}));
        Atlas::Shared().Trim();
    }
    // From here the frame waits for its rasters, so the art must be there again as soon as it is
    // asked for.
    Atlas::Shared().WaitThisFrame();
    EXPECT_TRUE(Atlas::Shared().Holds(sprite->SourceAt(3)->region));
    EXPECT_THROW(Sprite::FromSvg("<svg/>"), FormatError);
}

TEST(Sprite, KeepsTheRasterThatItHadUntilTheNewOneIsPainted) {
    const auto sprite = Sprite::FromSvg(R"(<svg viewBox="0 0 20 10"><rect width="20" height="10"/></svg>)");
    // The atlas begins with a whole frame.
    const AtlasRegion small = sprite->SourceAt(3)->region;
    // Ends the first frame, in which rasters are waited for; after this, one that is not ready yet
    // is not.
    Atlas::Shared().DrainUploads([](const Atlas::Upload&) {}, true);
    Atlas::Shared().Trim();
    {
        test::HeldWorkers held;
        // The larger raster cannot be painted while the workers are held, so the small one stands
        // in. Art that never had a raster gives nothing.
        EXPECT_EQ(sprite->SourceAt(12)->region.area, small.area);
        const auto unseen = Sprite::FromSvg(R"(<svg viewBox="0 0 4 4"><rect width="4" height="4"/></svg>)");
        EXPECT_FALSE(unseen->SourceAt(3));
        // A raster that still stands in for a larger one has to survive trimming.
        Atlas::Shared().Trim();
        EXPECT_EQ(sprite->SourceAt(12)->region.area, small.area);
    }
    Atlas::Shared().WaitThisFrame();
    EXPECT_EQ(sprite->SourceAt(12)->region.area.Size(), Vec2(256, 128));
}

}  // namespace
}  // namespace sw
