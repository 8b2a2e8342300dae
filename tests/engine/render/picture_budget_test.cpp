/*
 * Checks that a picture's cost is judged before its pixels are decoded, and that what is alive is
 * counted in one shared budget. The first test feeds hand-built headers to ImageCodec::Measure.
 * The second runs through PictureBudget: refusals first, then a reservation that grows by frames,
 * hands one over to a texture and gives back the rest when it dies. Its steps build on each other,
 * as BytesInUse counts what earlier steps still hold.
 */
#include "engine/render/picture_budget.h"

#include <gmock/gmock.h>

#include "base/error.h"
#include "engine/backend/image_codec.h"
#include "engine/render/texture.h"
#include "support/engine/hostile_pictures.h"

namespace sw {
namespace {

using test::ClaimedPng;
using test::ClaimedWebP;
using test::LittleEndian;
using testing::HasSubstr;

std::string PngOf(Size2 size) {
    return Texture(size.x, size.y).EncodePng();
}

TEST(PictureBudget, MeasuresEachFormatFromItsHeaderAlone) {
    // The lossless format packs both sides into one number, each less 1 and 14 bits long, with the
    // width in the low bits.
    const std::string lossless = "RIFF" + LittleEndian(0, 4) + "WEBPVP8L" + LittleEndian(5, 4) + "\x2f" +
                                 LittleEndian((300 - 1) | (200 - 1) << 14, 4);
    // The extended format stores each side less 1 in three bytes, after four bytes of flags.
    const std::string extended = "RIFF" + LittleEndian(0, 4) + "WEBPVP8X" + LittleEndian(10, 4) + LittleEndian(0, 4) +
                                 LittleEndian(640 - 1, 3) + LittleEndian(480 - 1, 3);
    // An application segment, then the frame header: height before width.
    const std::string jpeg = std::string("\xFF\xD8\xFF\xE0", 4) + std::string("\x00\x04\x00\x00", 4) +
                             std::string("\xFF\xFF\xC2\x00\x11\x08", 6) + std::string("\x01\x2C\x02\x58", 4);
    // A screen of 10 x 10 with a 2-entry table, a comment, then an image of 4000 x 3.
    const std::string gif = "GIF89a" + LittleEndian(10, 2) + LittleEndian(10, 2) + std::string("\x80\0\0", 3) +
                            std::string(6, '\0') + "\x21\xFE\x02hi" + std::string(1, '\0') + "\x2C" +
                            LittleEndian(0, 4) + LittleEndian(4000, 2) + LittleEndian(3, 2) + std::string(1, '\0');
    // In the JPEG, 01 2C is a height of 300 and 02 58 a width of 600. The GIF measures 4000 x 10:
    // each side is the larger of the screen's and the image's.
    for (const auto& [bytes, size] :
         std::vector<std::pair<std::string, Size2>>{{PngOf({7, 3}), {7, 3}},
                                                    {ClaimedPng({5000, 9}), {5000, 9}},
                                                    {ClaimedWebP({4096, 4096}), {4096, 4096}},
                                                    {lossless, {300, 200}},
                                                    {extended, {640, 480}},
                                                    {jpeg, {600, 300}},
                                                    {gif, {4000, 10}}}) {
        EXPECT_EQ(ImageCodec::Measure(bytes), size) << bytes.substr(0, 4);
    }
    // Empty bytes, headers cut off before the size, and an unknown format must throw instead of
    // giving a size.
    for (const std::string& bad : {std::string(), PngOf({1, 1}).substr(0, 14), jpeg.substr(0, 12), gif.substr(0, 20),
                                   std::string("RIFF\0\0\0\0WEBPVP8 ", 16), std::string("BM")}) {
        EXPECT_THROW(ImageCodec::Measure(bad), FormatError) << bad.size();
    }
}

TEST(PictureBudget, RefusesAPictureBeforeItCostsAndCountsThoseAlive) {
    // Turns the outcome into text, so that a test can tell for which reason a picture was refused.
    const auto refusal = [](std::string_view bytes) {
        try {
            PictureBudget::Decode(bytes);
        } catch (const FormatError& error) {
            return std::string(error.what());
        }
        return std::string("decoded");
    };
    EXPECT_THAT(refusal(ClaimedWebP({4096, 4096})), HasSubstr("4096x4096 is refused"));
    EXPECT_THAT(refusal(ClaimedPng({5000, 2})), HasSubstr("sides may be 1 to 4096"));
    // Both sides are within 4096, but 4000 x 4000 x 4 bytes is about 61 MiB.
    EXPECT_THAT(refusal(ClaimedPng({4000, 4000})), HasSubstr("more than 24 MiB"));
    // These bytes are no picture at all, so the message shows that the file's length is checked
    // before its format.
    EXPECT_THAT(refusal(std::string(PictureBudget::maxFileBytes + 1, 'x')), HasSubstr("file of"));
    EXPECT_EQ(PictureBudget::BytesInUse(), 0u);

    constexpr std::uint64_t record = PictureBudget::frameBytes;
    auto icon = PictureBudget::Decode(PngOf({30, 20}));
    EXPECT_EQ(icon->Content().size, Size2(30, 20));
    EXPECT_EQ(PictureBudget::BytesInUse(), 30u * 20 * 4 + record);

    // Frames reserve as they come, a frame of indices a quarter of one of colours, and the pictures alive share one
    // budget.
    PictureBudget::Reservation animation = PictureBudget::Reserve({1024, 1024});
    // A frame takes 4 MiB and a record. Reserve and four calls make 20 MiB; a sixth frame would
    // reach 24 MiB plus its records and is refused.
    for (int i = 0; i < 4; ++i) animation.Grow({1024, 1024});
    EXPECT_THROW(animation.Grow({1024, 1024}), FormatError);
    // At one byte a pixel the frame takes 1 MiB, and 1024 bytes come on top. The total of six
    // records shows that the refused frame left nothing behind.
    animation.Grow({1024, 1024}, 1, 1024);
    EXPECT_EQ(animation.Bytes(), (21u << 20) + 1024 + 6 * record);
    EXPECT_THROW(animation.Grow({1024, 3072}, 1), FormatError);
    // Keep moves one frame's 4 MiB and its record from the reservation to the texture, which holds
    // them from then on.
    std::vector<std::shared_ptr<Texture>> kept{animation.Keep(Bitmap({1024, 1024}))};
    EXPECT_EQ(animation.Bytes(), (17u << 20) + 1024 + 5 * record);
    kept.push_back(PictureBudget::Reserve({1024, 1024}).Keep(Bitmap({1024, 1024})));
    // This picture needs about 18 MiB, less than one picture may take. It is refused because those
    // alive hold about 25 MiB already.
    EXPECT_THAT(refusal(ClaimedPng({2400, 2000})), HasSubstr("hold 40 MiB already"));
    {
        // The reservation dies with this block and gives back its 17 MiB. Left after the next line
        // are the first kept texture and the icon, hence two records.
        const PictureBudget::Reservation dropped = std::move(animation);
    }
    kept.pop_back();
    EXPECT_EQ(PictureBudget::BytesInUse(), (4u << 20) + 30 * 20 * 4 + 2 * record);
    EXPECT_EQ(refusal(PngOf({600, 600})), "decoded");
}

}  // namespace
}  // namespace sw
