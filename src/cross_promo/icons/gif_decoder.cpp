/*
 * Decodes a GIF held in memory one frame at a time. Load resets the reading state; NextImage then
 * reads the header once and walks the blocks until an image has been drawn, returning null at the
 * end block. Reads move one shared position forward after a bounds check, so input that is cut off
 * ends in a FormatError. Control blocks set the delay, transparency and canvas for the image that
 * follows. Image data passes from ReadCode through the string table to Emit, which paints the rows
 * that NextRow picks.
 */
#include "cross_promo/icons/gif_decoder.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "base/error.h"
#include "engine/render/texture.h"

namespace sw::Halvex::CrossPromo {
namespace {

static_assert(std::endian::native == std::endian::little, "Sub-blocks are read as little-endian words");

constexpr int maxCodes = 4096;
constexpr int maxCodeBits = 12;
constexpr int maxMinimumCodeSize = 8;
constexpr std::size_t initialStoreSize = 131072;
constexpr int passStart[] = {0, 4, 2, 1};
constexpr int passStep[] = {8, 8, 4, 2};

[[noreturn]] void InvalidData() {
    throw FormatError("Invalid data");
}

[[noreturn]] void DamagedImageData() {
    throw FormatError("Invalid image data: a code names no entry of the table yet");
}

}  // namespace

// Copies the pixels rather than sharing them: the decoder may go on drawing on the same canvas, so
// a frame kept past the next NextImage needs a clone.
GifImage GifImage::Clone() const {
    GifImage copy;
    copy.width = width;
    copy.height = height;
    copy.delayInMilliseconds = delayInMilliseconds;
    if (rawImage) copy.rawImage = std::make_shared<std::vector<Color32>>(*rawImage);
    return copy;
}

std::shared_ptr<Texture> GifImage::CreateTexture() const {
    Bitmap bitmap(Size2{width, height});
    if (rawImage && rawImage->size() == bitmap.pixels.size()) bitmap.pixels = *rawImage;
    auto texture = std::make_shared<Texture>(std::move(bitmap));
    texture->filter = TextureFilter::Point;
    return texture;
}

GifDecoder::GifDecoder() : indices(maxCodes), codes(initialStoreSize) {
    for (int i = 0; i <= maxCodeBits; ++i) pow2[i] = 1 << i;
}

GifDecoder::GifDecoder(std::string data) : GifDecoder() {
    Load(std::move(data));
}

void GifDecoder::Load(std::string data) {
    input = std::move(data);
    pointer = 0;
    globalColorTable = std::make_unique<Palette>();
    localColorTable = std::make_unique<Palette>();
    // Points at the new table, since replacing the old one has just freed it.
    activeColorTable = globalColorTable.get();
    globalColorCount = 0;
    localColorCount = 0;
    activeColorCount = 0;
    transparentIndex = NoTransparency;
    output = nullptr;
    previousImage = nullptr;
    delay = 0;
    frameBytes = 0;
}

// The returned image belongs to the decoder and is overwritten by later calls. Stop at null: a
// further call would read on behind the end block.
const GifImage* GifDecoder::NextImage() {
    if (pointer == 0) ReadHeader();
    while (true) {
        const std::uint8_t block = Byte();
        switch (static_cast<Block>(block)) {
            case Block::Extension:
                if (Byte() == static_cast<std::uint8_t>(Extension::GraphicControl)) {
                    ReadGraphicControl();
                } else {
                    SkipSubBlocks();
                }
                break;
            case Block::Image:
                if (ReadImage()) return &gifImage;
                break;
            case Block::End: return nullptr;
            default: throw FormatError("Unexpected block type");
        }
    }
}

void GifDecoder::ReadHeader() {
    if (input.size() < 13) InvalidData();
    version = input.substr(0, 6);
    if (version != "GIF87a" && version != "GIF89a") throw FormatError("Unsupported GIF version");
    pointer = 6;
    width = Short();
    height = Short();
    if (width == 0 || height == 0 || width > MaxSide || height > MaxSide) InvalidData();
    const std::uint8_t packed = Byte();
    Byte();  // The background colour: frames are drawn on transparency.
    Byte();  // The aspect ratio.
    gifImage.width = width;
    gifImage.height = height;
    if ((packed & ColorTable) != 0) globalColorCount = ReadColorTable(*globalColorTable, packed & TableSizeMask);
}

int GifDecoder::ReadColorTable(Palette& table, int bits) {
    // The size field holds one less than the exponent: 7 gives pow2[8], which is 256 colours in
    // 768 bytes.
    const int count = pow2[bits + 1];
    Need(static_cast<std::size_t>(count) * 3);
    const auto* rgb = reinterpret_cast<const std::uint8_t*>(input.data() + pointer);
    for (int i = 0; i < count; ++i) table[i] = {rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2], 255};
    pointer += count * 3;
    return count;
}

void GifDecoder::ReadGraphicControl() {
    Byte();  // The block size, always 4.
    const std::uint8_t packed = Byte();
    const std::uint16_t hundredths = Short();
    const std::uint8_t index = Byte();
    Byte();  // The terminator.
    delay = hundredths * 10;
    transparentIndex = (packed & HasTransparency) != 0 ? index : NoTransparency;

    const std::size_t pixels = static_cast<std::size_t>(width) * height;
    // Applied as the block is read, to the canvas that the next image draws on. The first two
    // cases share the current canvas with previousImage instead of copying it; the others give
    // output a fresh vector, so later drawing no longer touches the earlier one.
    switch (static_cast<Disposal>(packed & DisposalMask)) {
        case Disposal::None:
        case Disposal::DoNotDispose: previousImage = output; break;
        case Disposal::RestoreBackground: output = std::make_shared<std::vector<Color32>>(pixels); break;
        case Disposal::ReturnToPrevious:
            output = previousImage ? std::make_shared<std::vector<Color32>>(*previousImage)
                                   : std::make_shared<std::vector<Color32>>(pixels);
            break;
    }
}

bool GifDecoder::ReadImage() {
    imageLeft = Short();
    imageTop = Short();
    imageWidth = Short();
    imageHeight = Short();
    const std::uint8_t packed = Byte();
    if (imageWidth > MaxSide || imageHeight > MaxSide) InvalidData();
    // An empty image still has its colour table and data in the stream; they must be stepped over
    // for the next block to be found. False makes NextImage carry on.
    if (imageWidth == 0 || imageHeight == 0) {
        if ((packed & ColorTable) != 0) {
            const std::size_t tableBytes = static_cast<std::size_t>(pow2[(packed & TableSizeMask) + 1]) * 3;
            Need(tableBytes);
            pointer += static_cast<std::int32_t>(tableBytes);
        }
        Byte();  // The minimum code size.
        SkipSubBlocks();
        return false;
    }
    if ((packed & ColorTable) != 0) {
        localColorCount = ReadColorTable(*localColorTable, packed & TableSizeMask);
        activeColorTable = localColorTable.get();
        activeColorCount = localColorCount;
    } else {
        activeColorTable = globalColorTable.get();
        activeColorCount = globalColorCount;
    }
    const std::size_t pixels = static_cast<std::size_t>(width) * height;
    // Adds up over the images since Load, so the limit covers the whole file and not just one
    // frame.
    frameBytes += pixels * sizeof(Color32);
    if (frameBytes > MaxFrameBytes) InvalidData();
    if (!output) {
        output = std::make_shared<std::vector<Color32>>(pixels);
        previousImage = output;
    }
    DecodeImageData((packed & Interlaced) != 0);
    gifImage.rawImage = output;
    gifImage.delayInMilliseconds = delay;
    return true;
}

// Expands the LZW codes. Each string is stored in codes as its length followed by its colour
// indices, and indices maps a code to that place. With a minimum code size of 2, clear is 4, end
// is 5, the first new string gets code 6 and codes start 3 bits wide.
void GifDecoder::DecodeImageData(bool interlaced) {
    const int minimumCodeSize = Byte();
    if (minimumCodeSize > maxMinimumCodeSize) InvalidData();
    const int clear = pow2[minimumCodeSize];
    const int end = clear + 1;

    bitBuffer = 0;
    bitCount = 0;
    blockBitsLeft = 0;
    dataEnded = false;
    cursorX = 0;
    cursorRow = 0;
    pass = 0;
    interlacedImage = interlaced;
    imageFull = false;
    NextRow();
    // An index beyond the image's own colour table is drawn as nothing, as the transparent one is: the palette's
    // entries past it hold zeros or what an earlier table left there.
    for (int i = 0; i < static_cast<int>(drawn.size()); ++i) drawn[i] = i < activeColorCount && i != transparentIndex;

    const auto reset = [&] {
        for (int i = 0; i < clear + 2; ++i) {
            indices[i] = i * 2;
            // The clear and end codes are no strings: every index that a string holds is below `clear`.
            codes[i * 2] = i < clear ? 1 : 0;
            codes[i * 2 + 1] = static_cast<std::uint16_t>(i < clear ? i : 0);
        }
        codesEnd = (clear + 2) * 2;
        tableSize = clear + 2;
    };
    reset();
    int codeWidth = minimumCodeSize + 1;
    int previous = NoCode;
    while (!imageFull) {
        const int code = ReadCode(codeWidth);
        // The terminating empty sub-block has been consumed already, so nothing is left to skip.
        if (code < 0) return;
        if (code == clear) {
            reset();
            codeWidth = minimumCodeSize + 1;
            previous = NoCode;
            continue;
        }
        if (code == end) break;
        std::uint16_t first = 0;
        if (code < tableSize) {
            const std::uint16_t* string = &codes[indices[code]];
            first = string[1];
            Emit(string + 1, string[0]);
        } else {
            // Only the entry about to be made can be named before it exists, and only once there is a string to
            // make it from. Anything further names an entry of no string yet, or one left from an earlier image.
            if (code > tableSize) DamagedImageData();
            if (previous == NoCode) continue;
            const std::uint16_t* string = &codes[indices[previous]];
            first = string[1];
            // The string named here is the previous one with its own first index repeated. With
            // clear at 4, codes 1 then 6 paint 1, then 1 1, and AddString goes on to create entry
            // 6 as 1 1.
            if (Emit(string + 1, string[0])) Emit(&first, 1);
        }
        if (previous != NoCode && tableSize < maxCodes) {
            AddString(previous, first);
            ++tableSize;
        }
        // Widens once the next code to be made no longer fits: when tableSize reaches 8, codes go
        // from 3 to 4 bits. At 12 bits the width stays, and a full table takes no more strings
        // until a clear code.
        if (tableSize >= pow2[codeWidth] && codeWidth < maxCodeBits) ++codeWidth;
        previous = code;
    }
    // Moves past data left after the end code or a full image, terminator included, to where the
    // next block begins.
    if (!dataEnded) SkipSubBlocks();
}

void GifDecoder::AddString(std::int32_t prefixCode, std::uint16_t last) {
    const std::int32_t from = indices[prefixCode];
    const int length = codes[from];
    const std::size_t needed = static_cast<std::size_t>(codesEnd) + length + 2;
    // Growing may move the store, so the copy below works from offsets, not from a pointer taken
    // earlier.
    if (needed > codes.size()) codes.resize(std::max(codes.size() * 2, needed));
    indices[tableSize] = codesEnd;
    codes[codesEnd] = static_cast<std::uint16_t>(length + 1);
    std::copy_n(codes.begin() + from + 1, length, codes.begin() + codesEnd + 1);
    codes[codesEnd + 1 + length] = last;
    codesEnd += length + 2;
}

bool GifDecoder::Emit(const std::uint16_t* string, int length) {
    const Palette& table = *activeColorTable;
    const int columns = imageWidth;
    // Columns right of the canvas are counted but not painted: at width 100, an image 20 wide
    // placed at 90 has 10 visible.
    const int visible = std::min<int>(imageWidth, std::max(0, width - imageLeft));
    for (int i = 0; i < length; ++i) {
        if (imageFull) return false;
        const std::uint16_t index = string[i];
        if (rowPixels && cursorX < visible && drawn[index]) rowPixels[cursorX] = table[index];
        if (++cursorX == columns) {
            cursorX = 0;
            ++cursorRow;
            NextRow();
        }
    }
    return !imageFull;
}

void GifDecoder::NextRow() {
    // `cursorRow` counts rows as they arrive; find where this one shows.
    int row = cursorRow;
    if (interlacedImage) {
        int before = 0;
        pass = 0;
        // With 10 rows the passes hold 2, 1, 2 and 5 rows. Arriving row 3 is then the first row of
        // the third pass, so it shows at row 2.
        while (pass < 4) {
            const int inPass =
                passStart[pass] < imageHeight ? (imageHeight - 1 - passStart[pass]) / passStep[pass] + 1 : 0;
            if (row < before + inPass) break;
            before += inPass;
            ++pass;
        }
        if (pass == 4) {
            imageFull = true;
            return;
        }
        row = passStart[pass] + (row - before) * passStep[pass];
    } else if (row >= imageHeight) {
        imageFull = true;
        return;
    }
    const int canvasRow = imageTop + row;
    if (canvasRow >= height) {
        // Interlaced rows come back up; plain ones only go down.
        if (!interlacedImage) imageFull = true;
        rowPixels = nullptr;
        return;
    }
    // Rows are stored bottom first, so canvas row 0 is the last one in memory.
    rowPixels = imageLeft < width
                    ? output->data() + static_cast<std::size_t>(height - 1 - canvasRow) * width + imageLeft
                    : nullptr;
}

int GifDecoder::ReadCode(int bits) {
    // At most 11 bits are left when a word is added, so the resulting 43 fit the 64-bit buffer.
    while (bitCount < bits) {
        if (blockBitsLeft == 0 && !LoadSubBlock()) return -1;
        const int take = std::min(32, blockBitsLeft);
        bitBuffer |= static_cast<std::uint64_t>(curBlock[wordIndex++]) << bitCount;
        bitCount += take;
        blockBitsLeft -= take;
    }
    const int code = static_cast<int>(bitBuffer & static_cast<std::uint64_t>(pow2[bits] - 1));
    bitBuffer >>= bits;
    bitCount -= bits;
    return code;
}

bool GifDecoder::LoadSubBlock() {
    const std::uint8_t size = Byte();
    if (size == 0) {
        dataEnded = true;
        return false;
    }
    Need(size);
    // Clears the last word in case it is only partly filled: ReadCode ors whole words in, and old
    // bits above the valid ones would spoil later codes. A size of 5 clears word 1, of which 8
    // bits are then used.
    curBlock[(size - 1) / 4] = 0;
    std::memcpy(curBlock.data(), input.data() + pointer, size);
    pointer += size;
    blockBitsLeft = size * 8;
    wordIndex = 0;
    return true;
}

void GifDecoder::SkipSubBlocks() {
    for (std::uint8_t size = Byte(); size != 0; size = Byte()) {
        Need(size);
        pointer += size;
    }
}

std::uint8_t GifDecoder::Byte() {
    Need(1);
    return static_cast<std::uint8_t>(input[pointer++]);
}

std::uint16_t GifDecoder::Short() {
    const std::uint16_t low = Byte();
    return static_cast<std::uint16_t>(low | (Byte() << 8));
}

void GifDecoder::Need(std::size_t count) const {
    // Comparing with what remains avoids a sum that might overflow. It relies on pointer not
    // passing the end, which holds because each advance is checked first.
    if (input.size() - static_cast<std::size_t>(pointer) < count) InvalidData();
}

}  // namespace sw::Halvex::CrossPromo
