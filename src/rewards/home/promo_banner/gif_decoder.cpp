/*
 * Decodes a GIF into frames of colour indices with their delays, and draws those frames onto
 * bitmaps on request. DecodeGif walks the file block by block through Reader, joins each image's
 * data blocks, expands them with LzwDecodeInto and checks the indices before it stores the frame.
 * That check matters later: DrawOnto looks colours up without testing the index. Frames without
 * their own colour table share the global one, and a frame may build on the one before it, so
 * Picture replays the frames that a picture depends on. Broken data throws FormatError, while a
 * wrong signature gives an empty animation.
 */
#include "rewards/home/promo_banner/gif_decoder.h"

#include <algorithm>
#include <array>
#include <optional>

#include "base/error.h"
#include "base/format.h"
#include "engine/log/engine_log.h"

namespace sw::TindraWeb3SDK {
namespace {

constexpr int maxCodeBits = 12;
// 4096 entries, one for each value that a 12-bit code can take.
constexpr int tableSize = 1 << maxCodeBits;
constexpr int maxColours = 256;
// For a frame that no control block has given a delay.
constexpr float defaultDelay = 0.1f;
constexpr float shortestDelay = 0.05f;

using ColorTable = std::vector<Color32>;
using SharedColours = std::shared_ptr<const ColorTable>;

/// Reads the file front to back; reading past its end throws.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes(bytes) {}

    bool AtEnd() const { return pos >= bytes.size(); }
    std::uint8_t Byte() {
        Need(1);
        return static_cast<std::uint8_t>(bytes[pos++]);
    }
    // Low byte first: 0x2C then 0x01 gives 300. The low byte is read in its own statement because
    // the operands of | have no fixed order of evaluation.
    int Short() {
        const int low = Byte();
        return low | (Byte() << 8);
    }
    std::string_view Take(std::size_t count) {
        Need(count);
        const std::string_view part = bytes.substr(pos, count);
        pos += count;
        return part;
    }

private:
    // Compares the count with what is left rather than adding it to pos, so a large count cannot
    // wrap around.
    void Need(std::size_t count) const {
        if (bytes.size() - std::min(pos, bytes.size()) < count) throw FormatError("The GIF ends inside a block");
    }

    std::string_view bytes;
    std::size_t pos = 0;
};

// The size is a count of colours, each stored as three bytes: 256 colours take 768 bytes. The file
// holds no alpha, so each colour is made opaque.
SharedColours ReadColorTable(Reader& reader, int size) {
    auto table = std::make_shared<ColorTable>(static_cast<std::size_t>(size));
    const std::string_view rgb = reader.Take(static_cast<std::size_t>(size) * 3);
    for (int i = 0; i < size; ++i) {
        (*table)[i] = {static_cast<std::uint8_t>(rgb[i * 3]), static_cast<std::uint8_t>(rgb[i * 3 + 1]),
                       static_cast<std::uint8_t>(rgb[i * 3 + 2]), 255};
    }
    return table;
}

// Each block starts with its length, and a length of 0 ends the chain. The parts are joined
// because a code may start in one block and end in the next.
std::string ReadDataBlocks(Reader& reader) {
    std::string data;
    for (std::uint8_t length = reader.Byte(); length != 0; length = reader.Byte()) data += reader.Take(length);
    return data;
}

void SkipDataBlocks(Reader& reader) {
    for (std::uint8_t length = reader.Byte(); length != 0; length = reader.Byte()) reader.Take(length);
}

/// The string table as chains: a code's string is its prefix's string followed by its last byte.
struct StringTable {
    std::array<std::uint16_t, tableSize> prefix;
    std::array<std::uint8_t, tableSize> last;
    // Kept for each code so that a new entry can take the first byte of a string without walking
    // its chain.
    std::array<std::uint8_t, tableSize> first;
    std::array<std::uint16_t, tableSize> length;
};

/// Appends the string of `code`, writing it from its end back to its start.
void AppendString(const StringTable& table, int code, std::vector<std::uint8_t>& output) {
    const std::size_t start = output.size();
    output.resize(start + table.length[code]);
    std::uint8_t* end = output.data() + output.size();
    for (int at = code; at >= 0 && end != output.data() + start; at = table.prefix[at]) {
        *--end = table.last[at];
        // Single-byte codes have prefix 0, which is itself a real code, so the length has to end
        // the walk.
        if (table.length[at] == 1) break;
    }
}

}  // namespace

// Takes bits from the lowest upwards, across bytes if needed. With codeSize 3 and bitPos 6, the
// bytes 0xC0 0x01 give 3 from the top two bits, then 1 shifted by 2, so 7, and bitPos ends at 1.
// If the data runs out, the bits read so far are returned.
int GifDecoder::ReadCode(std::string_view data, std::size_t& pos, int& bitPos, int codeSize) {
    int code = 0;
    int got = 0;
    while (got < codeSize && pos < data.size()) {
        const int available = 8 - bitPos;
        const int take = std::min(available, codeSize - got);
        const int bits = (static_cast<std::uint8_t>(data[pos]) >> bitPos) & ((1 << take) - 1);
        code |= bits << got;
        got += take;
        bitPos += take;
        if (bitPos == 8) {
            bitPos = 0;
            ++pos;
        }
    }
    return code;
}

namespace {

/// `LzwDecode` into `output`, which is emptied first, so that one buffer serves every frame.
void LzwDecodeInto(std::string_view data, int minCodeSize, std::size_t expectedSize,
                   std::vector<std::uint8_t>& output) {
    output.clear();
    if (data.empty()) return;
    if (minCodeSize < 1 || minCodeSize > GifDecoder::maxMinimumCodeSize) {
        throw FormatError(Format("A GIF's minimum code size of {0} is out of range", minCodeSize));
    }
    // The loop stops once expectedSize is reached, but the last string may run past it. No string
    // is longer than the table, so this room spares the buffer from growing during the loop.
    output.reserve(expectedSize + tableSize);
    auto table = std::make_unique<StringTable>();
    // With a minimum code size of 8, clear is 256, end is 257 and the first free code is 258.
    const int clear = 1 << minCodeSize;
    const int end = clear + 1;
    for (int k = 0; k < clear; ++k) {
        table->prefix[k] = 0;
        table->last[k] = table->first[k] = static_cast<std::uint8_t>(k);
        table->length[k] = 1;
    }
    int next = clear + 2;
    int codeSize = minCodeSize + 1;
    // -1 means that no code has come since the start or the last clear, so there is nothing to
    // extend yet.
    int prev = -1;
    std::size_t pos = 0;
    int bitPos = 0;
    while (output.size() < expectedSize) {
        const int code = GifDecoder::ReadCode(data, pos, bitPos, codeSize);
        if (code == clear) {
            next = clear + 2;
            codeSize = minCodeSize + 1;
            prev = -1;
            // Once the data is used up ReadCode returns 0, which would be drawn as real pixels;
            // hence the stop here and at the end of the loop.
            if (pos >= data.size()) break;
            continue;
        }
        if (code == end) break;
        // With a minimum code size above 8 the first codes name indices that no colour table holds, and that a byte
        // could not keep: they cannot come either.
        if (code >= maxColours && code < clear) break;
        int added = -1;
        if (code < next && code != clear && code != end) {
            AppendString(*table, code, output);
            if (prev >= 0) added = code;
        } else {
            // Only the code about to be made can be used before it exists.
            if (prev < 0 || code != next) break;
            // The code being made is the previous string plus that string's own first byte, so it
            // can be written before its entry exists.
            AppendString(*table, prev, output);
            output.push_back(table->first[prev]);
            added = code;
        }
        // A full table takes no more entries; the codes stay at 12 bits until a clear.
        if (added >= 0 && next < tableSize) {
            table->prefix[next] = static_cast<std::uint16_t>(prev);
            // The new entry is the previous string plus the first byte of the current one. When
            // the current code is this very entry, its first byte is that of the previous string.
            table->last[next] = table->first[added == next ? prev : code];
            table->first[next] = table->first[prev];
            table->length[next] = static_cast<std::uint16_t>(table->length[prev] + 1);
            // Codes widen as soon as the next free code no longer fits. With a minimum size of 2,
            // codes have 3 bits until entry 7 is added, then 4.
            if (next + 1 == (1 << codeSize) && codeSize < maxCodeBits) ++codeSize;
            ++next;
        }
        if (pos >= data.size()) break;
        prev = code;
    }
}

/// Throws unless every index that is drawn names one of `colours`.
void CheckIndices(const std::vector<std::uint8_t>& indices, std::size_t pixels, std::size_t colours, int transparent) {
    // An index is one byte, so a table of 256 colours covers every value.
    if (colours >= maxColours) return;
    for (std::size_t i = 0; i < pixels; ++i) {
        const int k = indices[i];
        if (k != transparent && k >= static_cast<int>(colours)) throw FormatError("A GIF pixel is beyond its colours");
    }
}

}  // namespace

void GifFrame::DrawOnto(Bitmap& canvas) const {
    // The canvas is replaced when its size differs, and cleared when the frame does not build on
    // the one before. Otherwise the earlier picture shows through the transparent pixels.
    if (canvas.size != size) {
        canvas = Bitmap(size);
    } else if (!overPrevious) {
        std::ranges::fill(canvas.pixels, Color32{0, 0, 0, 0});
    }
    const Color32* table = colours->data();
    for (int r = 0; r < size.y; ++r) {
        const std::uint8_t* row = indices.data() + static_cast<std::size_t>(r) * size.x;
        // Indices run from the top row down while the canvas is filled from its last row: in a
        // height of 3, row 0 goes to y = 2.
        Color32* target = &canvas.At(0, size.y - 1 - r);
        for (int c = 0; c < size.x; ++c) {
            if (row[c] != transparent) target[c] = table[row[c]];
        }
    }
}

// Goes back to the nearest frame that starts afresh, then draws forward. If frame 2 of 0 to 3
// changes size, picture 3 is made from frames 2 and 3.
Bitmap GifAnimation::Picture(std::size_t index) const {
    std::size_t first = index;
    while (first > 0 && frames[first].overPrevious) --first;
    Bitmap picture(frames.at(index).size);
    for (std::size_t at = first; at <= index; ++at) frames[at].DrawOnto(picture);
    return picture;
}

// The result can be shorter than expectedSize if the codes end early, or longer if the last string
// runs past it.
std::vector<std::uint8_t> GifDecoder::LzwDecode(std::string_view data, int minCodeSize, std::size_t expectedSize) {
    std::vector<std::uint8_t> output;
    LzwDecodeInto(data, minCodeSize, expectedSize, output);
    return output;
}

GifAnimation GifDecoder::DecodeGif(std::string_view bytes) {
    GifAnimation animation;
    if (!bytes.starts_with("GIF87a") && !bytes.starts_with("GIF89a")) {
        EngineLog::Error("Not a valid GIF file");
        return animation;
    }
    Reader reader(bytes);
    reader.Take(6);
    reader.Short();
    reader.Short();
    const std::uint8_t screen = reader.Byte();
    reader.Byte();
    reader.Byte();
    // The top bit says whether a table follows, and the low three bits give its size, from 2 << 0
    // = 2 to 2 << 7 = 256 colours.
    const SharedColours global = (screen & 0x80) != 0 ? ReadColorTable(reader, 2 << (screen & 7)) : nullptr;

    int transparent = -1;
    std::size_t largestPixels = 0;
    std::vector<std::uint8_t> indices;
    while (!reader.AtEnd()) {
        const std::uint8_t block = reader.Byte();
        if (block == 0x2C) {
            reader.Short();
            reader.Short();
            const int width = reader.Short();
            const int height = reader.Short();
            const std::uint8_t packed = reader.Byte();
            // Checked before the sizes are multiplied and room is reserved.
            if (width < 1 || height < 1 || width > maxSide || height > maxSide) {
                throw FormatError(Format("A GIF image of {0} x {1} is out of bounds", width, height));
            }
            const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
            const bool hasLocal = (packed & 0x80) != 0;
            const std::size_t localBytes = hasLocal ? (std::size_t{2} << (packed & 7)) * sizeof(Color32) : 0;
            // The frame as indices, its own colours, and room to draw a larger frame than any before: the picture
            // that is always drawn, and its copy on the graphics card.
            const std::size_t canvasBytes = (std::max(pixels, largestPixels) - largestPixels) * sizeof(Color32) * 2;
            // Room is counted before the pixels are decoded. Canvas room grows only by the excess
            // over the largest frame: 100 x 100 followed by 120 x 100 adds 2,000 pixels, and a
            // smaller frame adds none.
            animation.reservation.Grow({width, height}, 1, localBytes + canvasBytes);
            largestPixels = std::max(pixels, largestPixels);
            const SharedColours colours = hasLocal ? ReadColorTable(reader, 2 << (packed & 7)) : global;
            if (!colours) throw FormatError("A GIF image has no colour table");
            const int minCodeSize = reader.Byte();
            const std::string data = ReadDataBlocks(reader);
            LzwDecodeInto(data, minCodeSize, pixels, indices);
            // CheckIndices and the copy below both read this many indices, so a short result has
            // to stop here.
            if (indices.size() < pixels) throw FormatError("A GIF image has fewer pixels than its size");
            CheckIndices(indices, pixels, colours->size(), transparent);

            const Size2 size{width, height};
            GifFrame& frame = animation.frames.emplace_back();
            frame.size = size;
            // Drops what the last string wrote past the picture; the shared buffer keeps its
            // memory for the next image.
            frame.indices.assign(indices.begin(), indices.begin() + static_cast<std::ptrdiff_t>(pixels));
            frame.colours = colours;
            frame.transparent = transparent;
            frame.overPrevious =
                animation.frames.size() > 1 && animation.frames[animation.frames.size() - 2].size == size;
            if (animation.delays.size() < animation.frames.size()) animation.delays.push_back(defaultDelay);
        } else if (block == 0x21) {
            const std::uint8_t label = reader.Byte();
            if (label != 0xF9) {
                SkipDataBlocks(reader);
                continue;
            }
            reader.Byte();
            const std::uint8_t flags = reader.Byte();
            const int delay = reader.Short();
            const int index = reader.Byte();
            reader.Byte();
            // The file counts in hundredths of a second: 10 gives 0.1, while 0 to 4 are raised to
            // 0.05.
            animation.delays.push_back(std::max(static_cast<float>(delay) / 100.0f, shortestDelay));
            // Only a set flag makes the index transparent.
            transparent = (flags & 1) != 0 ? index : -1;
        } else if (block == 0x3B) {
            break;
        } else {
            // An unknown block has no known length to skip, so decoding ends and the frames read
            // so far are returned.
            EngineLog::Warning(Format("Unknown block id: {0}", static_cast<int>(block)));
            break;
        }
    }
    return animation;
}

}  // namespace sw::TindraWeb3SDK
