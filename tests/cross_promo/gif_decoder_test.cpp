/*
 * Assembles small GIF files in memory, decodes them and compares frames, delays and failures with
 * what was written. GifBuilder appends blocks in the order of its calls, and its three image
 * writers differ in how they produce codes: one clears often, one compresses, one takes the codes
 * as given. All three must change the code width at the same point as the decoder, or the rest of
 * the stream is misread. Failure and DecodeAll run a file to its end or its first FormatError, and
 * At translates coordinates for the checks.
 */
#include "cross_promo/icons/gif_decoder.h"

#include <array>
#include <bit>
#include <filesystem>
#include <map>

#include <gmock/gmock.h>

#include "base/error.h"
#include "base/files.h"

namespace sw::test {
namespace {

using namespace Halvex::CrossPromo;
using namespace ::testing;
using namespace std::string_literals;

constexpr Color32 red{255, 0, 0, 255};
constexpr Color32 green{0, 255, 0, 255};
constexpr Color32 blue{0, 0, 255, 255};
// The value expected where nothing has been drawn.
constexpr Color32 clear{};

/// Writes GIF files block by block. `Image` stores a clear code before the table would widen its codes, so that each
/// index is one code; `Compressed` stores what an encoder would.
class GifBuilder {
public:
    /// With a global table of red, green, blue and white unless `globalTable` is false.
    GifBuilder(int width, int height, std::string version = "GIF89a", bool globalTable = true) {
        bytes = version;
        Short(width);
        Short(height);
        // The packed byte announces a global table of four colours. With it the header takes 6
        // bytes of version, 7 of screen description and 12 of colours, 25 in all, which is what
        // substr(25) removes in the tests that join files.
        bytes += globalTable ? '\xF1' : '\0';
        bytes += '\0';
        bytes += '\0';
        if (globalTable) Table({red, green, blue, Color32{255, 255, 255, 255}});
    }

    /// The next image brings this table of its own, of 2, 4, ... 256 colours.
    GifBuilder& Local(std::vector<Color32> colours) {
        localTable = std::move(colours);
        return *this;
    }

    // The delay is in hundredths of a second: 7 is read back as 70 milliseconds. A negative
    // `transparent` leaves the flag off and writes 0 for the index. Disposal 1 with a transparent
    // index packs to (1 << 2) | 1 = 5.
    GifBuilder& Control(int delay, int disposal, int transparent = -1) {
        bytes += "\x21\xF9\x04";
        bytes += static_cast<char>((disposal << 2) | (transparent >= 0 ? 1 : 0));
        Short(delay);
        bytes += static_cast<char>(transparent >= 0 ? transparent : 0);
        bytes += '\0';
        return *this;
    }
    // Written as a single sub-block whose length is one byte, so the text must have 1 to 255
    // bytes.
    GifBuilder& Comment(std::string_view text) {
        bytes += "\x21\xFE";
        bytes += static_cast<char>(text.size());
        bytes += text;
        bytes += '\0';
        return *this;
    }
    /// Rows from the top, in the order in which they are stored.
    GifBuilder& Image(int left, int top, int width, int height, const std::vector<int>& indices,
                      bool interlaced = false, int minCodeSize = 2) {
        Descriptor(left, top, width, height, interlaced, minCodeSize);
        const int clearCode = 1 << minCodeSize;
        CodePacker codes{minCodeSize + 1};
        int sinceClear = 0;
        codes.Put(clearCode);
        for (const int index : indices) {
            // With a minimum size of 2 the clear code is 4 and returns after every two indices:
            // {0, 1, 2} is stored as 4, 0, 1, 4, 2, 5, each in three bits.
            if (sinceClear == clearCode - 2) {
                codes.Put(clearCode);
                sinceClear = 0;
            }
            codes.Put(index);
            ++sinceClear;
        }
        codes.Put(clearCode + 1);
        SubBlocks(codes.Finish());
        return *this;
    }
    /// Compressed as an encoder does: the table grows to 12-bit codes and, once full, is kept to the end without a
    /// clear code.
    GifBuilder& Compressed(int width, int height, const std::vector<int>& indices, int minCodeSize) {
        Descriptor(0, 0, width, height, false, minCodeSize);
        const int clearCode = 1 << minCodeSize;
        // The two codes after the colours are clear and end, so the first entry made is 6 for a
        // minimum size of 2.
        int next = clearCode + 2;
        std::map<std::pair<int, int>, int> table;
        CodePacker codes{minCodeSize + 1};
        // The width grows after the code that fills the table to its current capacity, as the decoder expects.
        const auto put = [&](int code) {
            // The code still goes out in the old width. `next` is raised after this call, so here
            // it equals the decoder's table size once it has read the code. With three bits, the
            // third code after the clear sees `next` at 8, and the fourth is the first to take
            // four bits.
            codes.Put(code);
            if (next > (1 << codes.bits) - 1 && codes.bits < 12) ++codes.bits;
        };
        put(clearCode);
        // Needs at least one index. For {0, 0, 0} the first 0 is put and entry 6 made for the
        // pair; the remaining pair is then found, giving 4, 0, 6, 5. The decoder meets code 6 in
        // the very step that defines it.
        int prefix = indices.front();
        for (std::size_t i = 1; i < indices.size(); ++i) {
            const auto found = table.find({prefix, indices[i]});
            if (found != table.end()) {
                prefix = found->second;
                continue;
            }
            put(prefix);
            // 4096 entries are all that 12 bits can name. After that the strings already known go
            // on being used.
            if (next < 4096) table[{prefix, indices[i]}] = next++;
            prefix = indices[i];
        }
        // The loop puts a string once the next index breaks it, so the last one is still waiting
        // here.
        put(prefix);
        put(clearCode + 1);
        SubBlocks(codes.Finish());
        return *this;
    }
    /// Codes as they are given, each in the width in which the decoder reads it.
    GifBuilder& Codes(int width, int height, const std::vector<int>& codes, int minCodeSize = 2) {
        Descriptor(0, 0, width, height, false, minCodeSize);
        const int clearCode = 1 << minCodeSize;
        CodePacker packer{minCodeSize + 1};
        int tableSize = clearCode + 2;
        bool previous = false;
        for (const int code : codes) {
            packer.Put(code);
            if (code == clearCode) {
                tableSize = clearCode + 2;
                packer.bits = minCodeSize + 1;
                previous = false;
                continue;
            }
            // Follows the decoder's table: the first code after a clear has no string before it
            // and makes no entry. In {4, 0, 0, 0, 12, ...} the size goes 6, 7, 8, so the width
            // grows to four bits just in time for 12, which three bits could not hold.
            if (previous && tableSize < 4096) ++tableSize;
            if (tableSize >= (1 << packer.bits) && packer.bits < 12) ++packer.bits;
            previous = true;
        }
        SubBlocks(packer.Finish());
        return *this;
    }
    // Returns a copy and leaves the builder as it was; the semicolon is the block that ends a GIF.
    std::string End() const { return bytes + ';'; }
    std::string Unended() const { return bytes; }

private:
    /// Codes least-significant bit first, each at the width that `bits` has when it is put.
    struct CodePacker {
        int bits;
        std::uint64_t buffer = 0;
        int count = 0;
        std::string data;

        void Put(int code) {
            // Codes 4, 1 and 6 at three bits add up to 4 + 8 + 384 = 396: the byte 140 goes out
            // and one bit waits. At most 7 bits stay between calls, so a 12-bit code fits easily.
            buffer |= static_cast<std::uint64_t>(code) << count;
            count += bits;
            while (count >= 8) {
                data += static_cast<char>(buffer & 255);
                buffer >>= 8;
                count -= 8;
            }
        }
        std::string Finish() {
            // The unused high bits of the last byte stay zero.
            if (count > 0) data += static_cast<char>(buffer & 255);
            return data;
        }
    };

    void Descriptor(int left, int top, int width, int height, bool interlaced, int minCodeSize) {
        bytes += ',';
        Short(left);
        Short(top);
        Short(width);
        Short(height);
        int packed = interlaced ? 0x40 : 0;
        // The size field holds the exponent less one: 4 colours give 1 and 256 give 7. The table's
        // size must therefore be a power of two, and at least 2.
        if (!localTable.empty()) packed |= 0x80 | (std::countr_zero(localTable.size()) - 1);
        bytes += static_cast<char>(packed);
        Table(localTable);
        // Emptied so that the table serves one image and the following one falls back to the
        // global table.
        localTable.clear();
        bytes += static_cast<char>(minCodeSize);
    }
    void Table(const std::vector<Color32>& colours) {
        for (const Color32 colour : colours) {
            bytes += static_cast<char>(colour.r);
            bytes += static_cast<char>(colour.g);
            bytes += static_cast<char>(colour.b);
        }
    }
    void SubBlocks(const std::string& data) {
        // A sub-block holds at most 255 bytes: 300 bytes become blocks of 255 and 45. The zero
        // length after the loop ends the list, and for empty data it is all that is written.
        for (std::size_t at = 0; at < data.size(); at += 255) {
            const std::string part = data.substr(at, 255);
            bytes += static_cast<char>(part.size());
            bytes += part;
        }
        bytes += '\0';
    }
    void Short(int value) {
        // Low byte first: 300 is written as 44, 1.
        bytes += static_cast<char>(value & 255);
        bytes += static_cast<char>((value >> 8) & 255);
    }

    std::string bytes;
    std::vector<Color32> localTable;
};

/// The pixel at (x, y) counted from the top left.
Color32 At(const GifImage& image, int x, int y) {
    // The decoder's rows run from the bottom up. In a 2 by 2 image the top left pixel is element
    // (2 - 1 - 0) * 2 + 0 = 2.
    return (*image.rawImage)[static_cast<std::size_t>(image.height - 1 - y) * image.width + x];
}

std::string Failure(const std::string& file) {
    try {
        GifDecoder decoder(file);
        // The frames are dropped; the loop is there to make the decoder read the whole file.
        while (decoder.NextImage()) {
        }
    } catch (const FormatError& error) {
        return error.what();
    }
    return "none";
}

TEST(GifDecoderTest, RefusesWhatItCannotReadOrWhatWouldTakeUnboundedMemory) {
    const std::string good = GifBuilder(2, 1).Image(0, 0, 2, 1, {0, 1}).End();
    // The two hand-written images keep their zeros through the s suffix, where a plain literal
    // would end at the first one. One asks for a minimum code size of 9, the other for a width of
    // 65535 on a canvas two pixels wide.
    std::string wideIndices = GifBuilder(2, 1).Unended();
    wideIndices += ",\0\0\0\0\x02\0\x01\0\0\x09\x01\0\0;"s;
    std::string hugeImage = GifBuilder(2, 1).Unended();
    hugeImage += ",\0\0\0\0\xFF\xFF\x01\0\0\x02\x01\0\0;"s;
    std::string frames = GifBuilder(4096, 4096).Unended();
    // Each image is a single pixel, but a composed frame is the whole canvas: 17 times 4096 by
    // 4096 is about 285 million pixels.
    for (int i = 0; i < 17; ++i) frames += GifBuilder(1, 1).Image(0, 0, 1, 1, {0}).Unended().substr(25);

    // The first case stops one byte short of the 13-byte header. Dropping six bytes from the end
    // leaves the image descriptor whole but nothing of its data.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {good.substr(0, 12), "Invalid data"},
        {"GIF88a" + good.substr(6), "Unsupported GIF version"},
        {GifBuilder(5000, 10).End(), "Invalid data"},
        {GifBuilder(0, 10).End(), "Invalid data"},
        {wideIndices, "Invalid data"},
        {hugeImage, "Invalid data"},
        {frames + ";", "Invalid data"},
        {good.substr(0, good.size() - 6), "Invalid data"},
        {GifBuilder(2, 1).Unended() + "!", "Invalid data"},
        {GifBuilder(2, 1).Unended() + "X", "Unexpected block type"},
        {good, "none"},
    };
    for (const auto& [file, failure] : cases) EXPECT_EQ(Failure(file), failure) << file.size() << " bytes";
}

TEST(GifDecoderTest, ComposesFramesWithTheirDelaysTransparencyAndDisposal) {
    const std::string file = GifBuilder(2, 2)
                                 .Comment("made by hand")
                                 .Control(7, 1)
                                 .Image(0, 0, 2, 2, {0, 0, 0, 0})
                                 .Image(0, 0, 1, 1, {1})  // Reuses the control block.
                                 .Control(20, 1, 3)
                                 .Image(0, 0, 2, 2, {3, 2, 3, 3})
                                 .Control(5, 2)
                                 .Image(1, 1, 1, 1, {2})
                                 .End();
    GifDecoder decoder(file);
    // Clones are kept so that the frames can be compared after the decoder has moved on.
    std::vector<GifImage> frames;
    while (const GifImage* image = decoder.NextImage()) frames.push_back(image->Clone());

    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(decoder.Version(), "GIF89a");
    EXPECT_THAT((std::vector<int>{frames[0].delayInMilliseconds, frames[1].delayInMilliseconds,
                                  frames[2].delayInMilliseconds, frames[3].delayInMilliseconds}),
                ElementsAre(70, 70, 200, 50));
    EXPECT_EQ(At(frames[0], 1, 1), red);
    EXPECT_EQ(At(frames[1], 0, 0), green);
    EXPECT_EQ(At(frames[1], 1, 0), red);
    // Transparent where index 3 is: the frames before show through.
    EXPECT_EQ(At(frames[2], 0, 0), green);
    EXPECT_EQ(At(frames[2], 1, 0), blue);
    EXPECT_EQ(At(frames[2], 1, 1), red);
    // Restoring the background clears the whole canvas before the next image.
    EXPECT_EQ(At(frames[3], 0, 0), clear);
    EXPECT_EQ(At(frames[3], 1, 1), blue);
}

TEST(GifDecoderTest, DecodesCompressedDataWhoseTableGrowsUntilItIsFull) {
    // Runs, so that codes are used in the step that defines them, and noise, so that the table fills.
    std::vector<int> indices;
    // A fixed seed gives the same picture on every run, and unsigned overflow wraps by definition.
    std::uint32_t noise = 12345;
    while (indices.size() < 200 * 200) {
        noise = noise * 1103515245 + 12345;
        const int index = static_cast<int>((noise >> 16) % 4);
        // About one step in seven asks for a run of 0 to 39 equal pixels, the others for one. The
        // second bound in the loop below cuts a run that would pass 40000.
        const int run = (noise >> 8) % 7 == 0 ? static_cast<int>((noise >> 4) % 40) : 1;
        for (int i = 0; i < run && indices.size() < 200 * 200; ++i) indices.push_back(index);
    }
    const std::array palette{red, green, blue, Color32{255, 255, 255, 255}};
    // Size 2 starts with three-bit codes and passes through every width up to 12; size 8 starts at
    // nine.
    for (const int minCodeSize : {2, 8}) {
        SCOPED_TRACE(minCodeSize);
        GifDecoder decoder(GifBuilder(200, 200).Compressed(200, 200, indices, minCodeSize).End());
        const GifImage* image = decoder.NextImage();
        ASSERT_NE(image, nullptr);
        // Counted rather than checked one by one, so that a broken decoder gives one failure and
        // not thousands.
        int wrong = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 200; ++x) wrong += At(*image, x, y) != palette[indices[y * 200 + x]];
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(decoder.NextImage(), nullptr);
    }
}

TEST(GifDecoderTest, RestoringThePreviousCanvasGoesBackToTheLastKeptOne) {
    // Expected are a red canvas, then green at the top left, then blue at the bottom right with
    // the green gone.
    const std::string file = GifBuilder(2, 2)
                                 .Control(1, 1)
                                 .Image(0, 0, 2, 2, {0, 0, 0, 0})
                                 .Control(1, 3)
                                 .Image(0, 0, 1, 1, {1})
                                 .Control(1, 3)
                                 .Image(1, 1, 1, 1, {2})
                                 .End();
    GifDecoder decoder(file);
    std::vector<GifImage> frames;
    while (const GifImage* image = decoder.NextImage()) frames.push_back(image->Clone());
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(At(frames[1], 0, 0), green);
    EXPECT_EQ(At(frames[1], 1, 1), red);
    // The second frame was drawn on a copy: the third starts again from the first.
    EXPECT_EQ(At(frames[2], 0, 0), red);
    EXPECT_EQ(At(frames[2], 1, 1), blue);
    EXPECT_EQ(At(frames[0], 0, 0), red);
}

TEST(GifDecoderTest, PlacesInterlacedRowsAndSkipsEmptyImages) {
    // Ten rows of one pixel: row r has colour r % 3. Stored in the order of the four passes.
    const std::vector<int> arrival = {0, 8, 4, 2, 6, 1, 3, 5, 7, 9};
    // The passes take every eighth row from 0, every eighth from 4, every fourth from 2 and every
    // second from 1. The stored colours thus begin 0, 2, 1, 2, 0.
    std::vector<int> stored;
    for (const int row : arrival) stored.push_back(row % 3);
    // The empty image still carries a data block, which has to be read past for the image after it
    // to be found.
    std::string file = GifBuilder(1, 10).Unended();
    file += ",\0\0\0\0\0\0\x01\0\0\x02\x01\x00\0"s;  // Zero wide: no frame.
    file += GifBuilder(1, 10).Image(0, 0, 1, 10, stored, true).End().substr(25);

    GifDecoder decoder(file);
    const GifImage* image = decoder.NextImage();
    ASSERT_NE(image, nullptr);
    for (int y = 0; y < 10; ++y) EXPECT_EQ(At(*image, 0, y), (std::array{red, green, blue})[y % 3]) << y;
    EXPECT_EQ(decoder.NextImage(), nullptr);
}

/// The frames up to the first failure, and the failure.
std::pair<std::vector<GifImage>, std::string> DecodeAll(const std::string& file) {
    // Declared outside the try block, so the frames decoded before a failure survive it.
    std::vector<GifImage> frames;
    try {
        GifDecoder decoder(file);
        while (const GifImage* image = decoder.NextImage()) frames.push_back(image->Clone());
    } catch (const FormatError& error) {
        return {std::move(frames), error.what()};
    }
    return {std::move(frames), "none"};
}

TEST(GifDecoderTest, RefusesACodeBeyondTheNextEntryOfTheTableAndKeepsTheFramesBefore) {
    // Codes of minimum size 2: clear 4, end 5, and 6 the first entry to be made.
    struct Case {
        const char* what;
        std::vector<int> codes;
        std::string failure;
    };
    const std::string damaged = "Invalid image data: a code names no entry of the table yet";
    const std::vector<Case> cases = {
        {"the next entry, made from the string before it", {4, 1, 6, 5}, "none"},
        {"one beyond the next entry", {4, 1, 7, 5}, damaged},
        {"an entry that only the image before made", {4, 0, 0, 0, 12, 2, 5}, damaged},
        {"an entry made before the last clear code", {4, 0, 6, 7, 4, 0, 7, 1, 5}, damaged},
    };
    // The first image fills the table well beyond the codes above.
    const std::vector<int> noise = {0, 1, 2, 3, 3, 2, 1, 0, 0, 2, 1, 3, 1, 1, 2, 2, 0, 3, 0, 3, 2, 0, 1, 3, 2};
    // In the good case 6 is the entry being made: the string 1 followed by its own first index, so
    // codes 1 and 6 give three green pixels. In the last case 6 and 7 exist until the second 4
    // clears them, after which 7 is one beyond the next entry.
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        const std::string file = GifBuilder(16, 5).Compressed(5, 5, noise, 2).Codes(16, 2, row.codes).End();
        const auto [frames, failure] = DecodeAll(file);
        EXPECT_EQ(failure, row.failure);
        ASSERT_EQ(frames.size(), row.failure == "none" ? 2u : 1u);
        // Element 24 of the noise is 2, so the last pixel of the first image is blue; the frame
        // before the damage is whole.
        EXPECT_EQ(At(frames[0], 4, 4), (std::array{red, green, blue})[noise[24]]);
        // The codes fill three of the image's 32 pixels: data that ends early with an end code is
        // not a failure.
        if (frames.size() == 2) {
            EXPECT_EQ(At(frames[1], 0, 0), green);
            EXPECT_EQ(At(frames[1], 2, 0), green);
        }
    }
}

TEST(GifDecoderTest, DrawsAnIndexBeyondItsOwnColourTableAsNothing) {
    // Purple is entry 5 of the first local table, so it would appear if a later image with fewer
    // colours read what that table left behind.
    constexpr Color32 purple{128, 0, 128, 255};
    constexpr Color32 white{255, 255, 255, 255};
    const std::string file = GifBuilder(2, 1)
                                 .Local({red, green, blue, white, white, purple, white, white})
                                 .Image(0, 0, 2, 1, {0, 1}, false, 3)
                                 // The global table has four colours.
                                 .Image(0, 0, 2, 1, {5, 2}, false, 3)
                                 // A smaller local table leaves the larger one's colours behind it.
                                 .Local({white, white, white, white})
                                 .Image(0, 0, 2, 1, {5, 0}, false, 3)
                                 .End();
    const auto [frames, failure] = DecodeAll(file);
    EXPECT_EQ(failure, "none");
    ASSERT_EQ(frames.size(), 3u);
    // One row each, so the bottom-up storage does not matter here. Index 5 leaves the first pixel
    // red in the second and third frames, while the other pixel is drawn anew.
    EXPECT_THAT(*frames[0].rawImage, ElementsAre(red, green));
    EXPECT_THAT(*frames[1].rawImage, ElementsAre(red, blue));
    EXPECT_THAT(*frames[2].rawImage, ElementsAre(red, white));

    // With neither a global nor a local table, index 1 has no colour and the canvas stays empty.
    const auto [untabled, untabledFailure] = DecodeAll(GifBuilder(1, 1, "GIF89a", false).Image(0, 0, 1, 1, {1}).End());
    ASSERT_EQ(untabled.size(), 1u);
    EXPECT_EQ(At(untabled[0], 0, 0), clear);
}

// An icon damaged in its code stream, which once drew colours from past the end of the palette.
TEST(GifDecoderTest, AFileWhoseCodesNameEntriesNotYetMadeFailsAfterTheFramesBefore) {
    // Located from the path of this source file, not from the working directory.
    const std::filesystem::path file = std::filesystem::path(__FILE__).parent_path() / "data" / "palette_overrun.gif";
    const auto [frames, failure] = DecodeAll(ReadFile(file));
    EXPECT_EQ(failure, "Invalid image data: a code names no entry of the table yet");
    EXPECT_EQ(frames.size(), 1u);
}

TEST(GifDecoderTest, GivesTheFramesOfAFileWithoutItsEndAndThenFails) {
    GifDecoder decoder(GifBuilder(1, 1).Image(0, 0, 1, 1, {2}).Unended());
    ASSERT_NE(decoder.NextImage(), nullptr);
    // A null image stands for a proper end, so a missing end has to be told apart by the
    // exception.
    EXPECT_THROW(decoder.NextImage(), FormatError);
}

}  // namespace
}  // namespace sw::test
