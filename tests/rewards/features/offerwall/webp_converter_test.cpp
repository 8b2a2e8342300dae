/*
 * Feeds hand-built WebP headers to the converter and checks the texture or the logged reason. No
 * picture data is ever decoded: a lossy file yields white pixels of the size in its header, an
 * extended one a single white pixel, and the rest nothing.
 */
#include "rewards/features/offerwall/webp_converter.h"

#include <gmock/gmock.h>

#include "support/engine_run.h"

namespace sw::TindraWeb3SDK::Offerwall {
namespace {

using namespace test;

// Low byte first, as VP8 stores its sizes: 320 is 0x0140 and becomes 40 01. The value must fit in
// 16 bits.
std::string Le16(int value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

/// RIFF, WEBP, the chunk tag and size, and a VP8 key frame of that size.
std::string WebP(std::string_view chunk, int width, int height, std::string_view startCode = "\x9d\x01\x2a") {
    std::string bytes = "RIFF";
    // Both size fields are filler and do not match the real length. The chunk name starts at byte
    // 12, the start code at 23 and the width at 26; the whole is 38 bytes.
    bytes += std::string(4, '\x20');
    bytes += "WEBP";
    bytes += chunk;
    bytes += std::string(4, '\x10');
    bytes += std::string(3, '\0');
    bytes += startCode;
    bytes += Le16(width) + Le16(height);
    bytes += std::string(8, '\0');
    return bytes;
}

TEST(WebPConverter, ALossyIconGivesAWhiteTextureOfItsSize) {
    StartEngine();
    // The top two bits of each size are a scale, not pixels.
    for (const int scale : {0, 0x4000, 0xC000}) {
        // With scale 0x4000 the width is stored as 0x4140, and its low 14 bits still give 320.
        const auto texture = WebPConverter::Convert(WebP("VP8 ", 320 | scale, 240 | scale));
        ASSERT_TRUE(texture) << scale;
        EXPECT_EQ(texture->Width(), 320);
        EXPECT_EQ(texture->Height(), 240);
        EXPECT_EQ(texture->Pixel(10, 10), Color(1, 1, 1, 1));
        EXPECT_EQ(texture->Pixel(319, 239), Color(1, 1, 1, 1));
    }
    EXPECT_EQ(CountLogged("Image dimensions: 320x240"), 3);
}

TEST(WebPConverter, AnExtendedIconGivesOneWhitePixel) {
    StartEngine();
    const auto texture = WebPConverter::Convert(WebP("VP8X", 320, 240));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 1);
    EXPECT_EQ(texture->Pixel(0, 0), Color(1, 1, 1, 1));
}

TEST(WebPConverter, WhatCannotBeShownGivesNothingAndSaysWhy) {
    StartEngine();
    // The 12-byte case needs an explicit length, or the string would end at its first zero byte.
    // "ABCD" is reported as 44434241 because the chunk name is read as a little-endian number.
    const struct {
        std::string bytes;
        std::string error;
    } cases[] = {
        {"", "Downloaded data is null or empty"},
        {std::string(11, 'x'), "File too small: 11 bytes"},
        {std::string("RIFF\x20\0\0\0WEBP", 12), "File too small: 12 bytes"},
        {"\x89PNG\r\n\x1a\n" + std::string(30, '\0'), "Not a valid WebP file"},
        {WebP("VP8 ", 0, 240), "Invalid dimensions: 0x240"},
        {WebP("VP8 ", 9000, 34), "Error decoding VP8: A picture of 9000x34 is refused"},
        {WebP("VP8 ", 4096, 4096), "Error decoding VP8: A picture of 4096x4096 is refused"},
        {WebP("VP8 ", 320, 240, "\x9d\x01\x2b"), "Invalid VP8 frame header: 9D 01 2B"},
        {WebP("ABCD", 320, 240), "Unknown chunk type: 44434241"},
        {WebP("VP8 ", 320, 240).substr(0, 20), "Data too short for VP8 chunk size"},
        {WebP("VP8 ", 320, 240).substr(0, 33), "Data too short for VP8 frame header"},
        {WebP("VP8 ", 320, 0), "Invalid dimensions: 320x0"},
    };
    for (const auto& [bytes, error] : cases) {
        EXPECT_FALSE(WebPConverter::Convert(bytes)) << error;
        EXPECT_EQ(TakeErrors(error), 1) << error;
    }
    // VP8L also gives no texture, but is looked up as a log line instead of an error.
    EXPECT_FALSE(WebPConverter::Convert(WebP("VP8L", 320, 240)));
    EXPECT_EQ(CountLogged("VP8L format detected"), 1);
    EXPECT_FALSE(Await(WebPConverter::ConvertWebPToTexture("")));
    EXPECT_EQ(TakeErrors("URL is null or empty"), 1);
}

}  // namespace
}  // namespace sw::TindraWeb3SDK::Offerwall
