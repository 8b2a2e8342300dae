#include "rewards/home/promo_banner/gif_decoder.h"

#include <gmock/gmock.h>

#include "base/files.h"
#include "engine/storage/folders.h"
#include "rewards/home/promo_banner/cross_promotion.h"
#include "support/engine_run.h"
#include "support/gif_writer.h"

namespace sw::TindraWeb3SDK {
namespace {

using test::BannerArt;
using test::GifFile;
using test::GifImage;
using test::WriteGif;
using testing::ElementsAre;
using testing::FloatEq;

constexpr Color32 red{255, 0, 0, 255};
constexpr Color32 green{0, 255, 0, 255};
constexpr Color32 blue{0, 0, 255, 255};
constexpr Color32 none{0, 0, 0, 0};

GifImage Image(int width, int height, std::vector<std::uint8_t> indices, int delay = -1) {
    return {.width = width, .height = height, .indices = std::move(indices), .delay = delay};
}

TEST(GifDecoder, DrawsTheTopRowAtTheTopAndTimesEachFrame) {
    const GifFile file{.colours = {red, green, blue}, .images = {Image(2, 2, {0, 1, 2, 2})}};
    const GifAnimation animation = GifDecoder::DecodeGif(WriteGif(file));
    ASSERT_EQ(animation.frames.size(), 1u);
    const Bitmap frame = animation.Picture(0);
    EXPECT_EQ(frame.At(0, 1), red);
    EXPECT_EQ(frame.At(1, 1), green);
    EXPECT_EQ(frame.At(0, 0), blue);
    EXPECT_THAT(animation.delays, ElementsAre(FloatEq(0.1f)));

    GifFile timed{.colours = {red, green}};
    for (const int delay : {0, 1, 4, 5, 10, 250}) timed.images.push_back(Image(1, 1, {0}, delay));
    EXPECT_THAT(
        GifDecoder::DecodeGif(WriteGif(timed)).delays,
        ElementsAre(FloatEq(0.05f), FloatEq(0.05f), FloatEq(0.05f), FloatEq(0.05f), FloatEq(0.1f), FloatEq(2.5f)));
}

TEST(GifDecoder, OnlyASetFlagMakesAnIndexTransparent) {
    GifImage first = Image(2, 1, {0, 1}, 10);
    GifImage over = Image(2, 1, {1, 0}, 10);
    over.transparentFlag = true;
    over.transparentIndex = 0;
    GifImage cleared = Image(2, 1, {0, 0}, 10);
    cleared.transparentIndex = 0;
    GifImage smaller = Image(1, 1, {1}, 10);
    smaller.transparentFlag = true;
    smaller.transparentIndex = 1;
    const GifFile file{.colours = {red, green}, .images = {first, over, cleared, smaller}};
    const GifAnimation animation = GifDecoder::DecodeGif(WriteGif(file));
    ASSERT_EQ(animation.frames.size(), 4u);
    EXPECT_THAT(animation.Picture(1).pixels, ElementsAre(green, green));
    EXPECT_THAT(animation.Picture(2).pixels, ElementsAre(red, red));
    // Another size starts from transparent black.
    EXPECT_THAT(animation.Picture(3).pixels, ElementsAre(none));
    // Drawn one after another into one picture, as the banner plays them, the frames come out the same.
    Bitmap canvas({2, 1});
    for (std::size_t i = 0; i < 4; ++i) {
        animation.frames[i].DrawOnto(canvas);
        EXPECT_EQ(canvas.pixels, animation.Picture(i).pixels) << i;
    }
    animation.frames[0].DrawOnto(canvas);
    EXPECT_EQ(canvas.pixels, animation.Picture(0).pixels);
}

TEST(GifDecoder, DecodesLongStreamsThroughEveryCodeWidth) {
    // Noise fills the string table, so that the codes widen to 12 bits and the table is cleared.
    std::vector<Color32> colours;
    for (int i = 0; i < 256; ++i) colours.push_back({static_cast<std::uint8_t>(i), 0, 0, 255});
    std::vector<std::uint8_t> indices(300 * 200);
    std::uint32_t state = 1;
    for (std::uint8_t& index : indices) {
        state = state * 1664525 + 1013904223;
        index = static_cast<std::uint8_t>(state >> 24);
    }
    const GifFile file{.colours = colours, .images = {Image(300, 200, indices)}};
    const GifAnimation animation = GifDecoder::DecodeGif(WriteGif(file));
    ASSERT_EQ(animation.frames.size(), 1u);
    const Bitmap picture = animation.Picture(0);
    for (int r = 0; r < 200; ++r) {
        for (int c = 0; c < 300; ++c) ASSERT_EQ(picture.At(c, 199 - r).r, indices[r * 300 + c]);
    }

    const std::string small = test::CompressLzw({0, 0, 0, 0, 0, 0, 0, 0, 1, 1}, 2);
    EXPECT_THAT(GifDecoder::LzwDecode(small, 2, 10), ElementsAre(0, 0, 0, 0, 0, 0, 0, 0, 1, 1));
    std::size_t pos = 0;
    int bit = 0;
    // The clear code of width 3 first: 4 is 100 in binary, read from the lowest bit.
    EXPECT_EQ(GifDecoder::ReadCode(small, pos, bit, 3), 4);
    EXPECT_EQ(bit, 3);
}

TEST(GifDecoder, RefusesWhatItCannotHoldOrFill) {
    const auto withImage = [](GifImage image, std::vector<Color32> colours = {red, green}) {
        return WriteGif({.colours = std::move(colours), .images = {std::move(image)}});
    };
    std::string tooWide = withImage(Image(1, 1, {0}));
    // The image's width, after its block byte and offsets.
    const std::size_t widthAt = tooWide.find('\x2C') + 5;
    tooWide[widthAt] = '\x89';
    tooWide[widthAt + 1] = '\x13';
    std::string codeSize = withImage(Image(1, 1, {0}));
    codeSize[codeSize.find('\x2C') + 10] = '\x0C';
    const std::string valid = withImage(Image(4, 4, std::vector<std::uint8_t>(16, 1)));
    const std::string truncated = valid.substr(0, valid.size() - 6);
    const std::string beyondTable = withImage(Image(1, 1, {3}), {red, green});
    const std::string noTable = WriteGif({.images = {Image(1, 1, {0})}});
    // Codes of 10 bits: index 300, which a table of 256 colours does not hold, and the end code.
    std::string wideIndex = WriteGif({.colours = std::vector<Color32>(256, red), .images = {Image(1, 1, {0})}});
    const std::size_t dataAt = wideIndex.find('\x2C') + 10;
    wideIndex.replace(dataAt, wideIndex.size() - dataAt, "\x09\x03\x2C\x05\x08\x00\x3B");
    // Within the decoder's sides, but beyond what a picture from a server may cost.
    const std::string huge = test::HugeGif(4096, 4);
    for (const std::string& bad : {tooWide, codeSize, truncated, beyondTable, noTable, wideIndex, huge}) {
        EXPECT_THROW(GifDecoder::DecodeGif(bad), FormatError);
    }
}

// Long banners fit the budget because their frames stay a byte a pixel: among them the benchmark's own, which must
// decode here as it does there.
TEST(GifDecoder, KeepsLongBannersAsIndicesWithinThePictureBudget) {
    for (const test::AnimationSize banner : {test::benchmarkBanner, test::AnimationSize{1080, 360, 48}}) {
        const GifAnimation animation = GifDecoder::DecodeGif(BannerArt(banner.width, banner.height, banner.frames));
        ASSERT_EQ(animation.frames.size(), static_cast<std::size_t>(banner.frames)) << banner.width;
        const std::uint64_t pixels = static_cast<std::uint64_t>(banner.width) * banner.height;
        // The indices of every frame, one drawn picture of colours to show them in, and each frame's record.
        EXPECT_EQ(animation.reservation.Bytes(),
                  pixels * banner.frames + pixels * 4 * 2 + banner.frames * PictureBudget::frameBytes);
        EXPECT_EQ(PictureBudget::BytesInUse(), animation.reservation.Bytes());
        EXPECT_EQ(animation.frames.back().indices.capacity(), pixels);
    }
    EXPECT_EQ(PictureBudget::BytesInUse(), 0u);
}

TEST(GifDecoder, AFileThatIsNoGifGivesNoFrames) {
    test::StartEngine();
    EXPECT_TRUE(GifDecoder::DecodeGif("\x89PNG\r\n").frames.empty());
    EXPECT_EQ(test::TakeErrors("Not a valid GIF file"), 1);
    GifFile file{.colours = {red, green}, .images = {Image(1, 1, {0})}};
    std::string unknown = WriteGif(file);
    unknown.back() = '\x99';
    unknown += WriteGif(file).substr(13);
    EXPECT_EQ(GifDecoder::DecodeGif(unknown).frames.size(), 1u);
}

}  // namespace
}  // namespace sw::TindraWeb3SDK

namespace sw::TindraWeb3SDK {
namespace {

TEST(GifDecoder, ReadsTheSandboxBanner) {
    test::StartEngine();
    const GifAnimation animation =
        GifDecoder::DecodeGif(ReadFile(Folders::Packaged() / "sandbox" / "files" / "promo" / "banner.gif"));
    ASSERT_EQ(animation.frames.size(), 3u);
    EXPECT_EQ(animation.frames[0].size, (Size2{600, 200}));
    EXPECT_THAT(animation.delays, testing::Each(testing::FloatEq(0.4f)));
}

}  // namespace
}  // namespace sw::TindraWeb3SDK

namespace sw::TindraWeb3SDK {
namespace {

TEST(GifDecoder, DecodesOnAWorker) {
    test::StartEngine();
    const std::string bytes = ReadFile(Folders::Packaged() / "sandbox" / "files" / "promo" / "banner.gif");
    // Real time passes on the worker, however few frames it takes.
    EXPECT_EQ(test::Await(CrossPromotion::DecodeGif(bytes), 3600).frames.size(), 3u);
}

}  // namespace
}  // namespace sw::TindraWeb3SDK
