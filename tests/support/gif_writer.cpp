/*
 * Builds GIF files in memory, byte by byte. WriteGif lays out the header, the colour tables and a
 * block for each image, whose pixels CompressLzw turns into codes of growing width that BitWriter
 * packs. The picture functions below it compute colour indices and pass them through the same
 * path, so the files they give are really compressed.
 */
#include "support/gif_writer.h"

#include <unordered_map>

namespace sw::test {
namespace {

// Codes are at most 12 bits wide, and 2 to the power of 12 is 4096.
constexpr int tableSize = 4096;

class BitWriter {
public:
    // Packs from the lowest bit up, as GIF does. At most 7 bits wait between calls and a code adds
    // at most 12, so 32 bits are enough. A code must fit its size, or its upper bits would spill
    // into the next one.
    void Write(int code, int size) {
        accumulator |= static_cast<std::uint32_t>(code) << bits;
        bits += size;
        while (bits >= 8) {
            bytes.push_back(static_cast<char>(accumulator & 0xFF));
            accumulator >>= 8;
            bits -= 8;
        }
    }
    std::string Finish() {
        // Pads the last byte with zero bits. Call it once, after the last Write, as each call
        // appends that byte.
        if (bits > 0) bytes.push_back(static_cast<char>(accumulator & 0xFF));
        return bytes;
    }

private:
    std::string bytes;
    std::uint32_t accumulator = 0;
    int bits = 0;
};

void Short(std::string& out, int value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

/// The table's size bits: 2 << bits entries, padded with black.
int SizeBits(std::size_t colours) {
    // Up to two colours give 0, three give 1 (four entries) and 256 give 7, the most that the
    // three bits in the flags can hold. Tables must therefore have no more than 256 colours.
    int bits = 0;
    while ((std::size_t{2} << bits) < colours) ++bits;
    return bits;
}

void Table(std::string& out, const std::vector<Color32>& colours) {
    const std::size_t entries = std::size_t{2} << SizeBits(colours.size());
    for (std::size_t i = 0; i < entries; ++i) {
        const Color32 colour = i < colours.size() ? colours[i] : Color32{0, 0, 0, 255};
        out += {static_cast<char>(colour.r), static_cast<char>(colour.g), static_cast<char>(colour.b)};
    }
}

}  // namespace

// The code for the longest known run is kept in current; when the next index makes an unknown run,
// the code is written and the longer run gets a number. Indices must be below clear, as clear and
// clear + 1 are the reset and end codes. For the single index 1 and a minCodeSize of 2, the codes
// 4, 1 and 5 in three bits each give the bytes 4C 01.
std::string CompressLzw(const std::vector<std::uint8_t>& indices, int minCodeSize) {
    const int clear = 1 << minCodeSize;
    BitWriter writer;
    std::unordered_map<int, int> codes;
    int next = clear + 2;
    int size = minCodeSize + 1;
    // Each code is written in the width that the decoder, one entry behind, reads it in.
    const auto emit = [&](int code) {
        writer.Write(code, size);
        // Runs before the caller adds its new entry. From three bits, next is 6, 7 and 8 at the
        // first three codes, so the third is still written in three bits and the fourth in four.
        if (next >= (1 << size) && size < 12) ++size;
    };
    writer.Write(clear, size);
    if (indices.empty()) {
        writer.Write(clear + 1, size);
        return writer.Finish();
    }
    int current = indices[0];
    for (std::size_t i = 1; i < indices.size(); ++i) {
        // An index takes 8 bits and the run's code sits above them, so two different runs cannot
        // share a key.
        const int key = (current << 8) | indices[i];
        if (const auto found = codes.find(key); found != codes.end()) {
            current = found->second;
            continue;
        }
        emit(current);
        if (next == tableSize) {
            // Written while size is still the old width, because the decoder reads it in that
            // width before it starts over.
            writer.Write(clear, size);
            codes.clear();
            next = clear + 2;
            size = minCodeSize + 1;
        } else {
            codes[key] = next++;
        }
        current = indices[i];
    }
    emit(current);
    writer.Write(clear + 1, size);
    return writer.Finish();
}

std::string WriteGif(const GifFile& file) {
    std::string out = "GIF89a";
    const int width = file.images.empty() ? 1 : file.images[0].width;
    const int height = file.images.empty() ? 1 : file.images[0].height;
    Short(out, width);
    Short(out, height);
    out.push_back(static_cast<char>(file.colours.empty() ? 0 : 0x80 | SizeBits(file.colours.size())));
    out += {'\0', '\0'};
    if (!file.colours.empty()) Table(out, file.colours);
    for (const GifImage& image : file.images) {
        if (image.delay >= 0) {
            out += {'\x21', '\xF9', '\x04', static_cast<char>(image.transparentFlag ? 1 : 0)};
            Short(out, image.delay);
            out += {static_cast<char>(image.transparentIndex), '\0'};
        }
        out.push_back('\x2C');
        Short(out, 0);
        Short(out, 0);
        Short(out, image.width);
        Short(out, image.height);
        const std::vector<Color32>& colours = image.localColours.empty() ? file.colours : image.localColours;
        out.push_back(static_cast<char>(image.localColours.empty() ? 0 : 0x80 | SizeBits(colours.size())));
        if (!image.localColours.empty()) Table(out, image.localColours);
        // The format asks for at least 2, even for a table of two colours, which needs only 1. A
        // table of 256 gives 8.
        const int minCodeSize = std::max(2, SizeBits(colours.size()) + 1);
        out.push_back(static_cast<char>(minCodeSize));
        const std::string data = CompressLzw(image.indices, minCodeSize);
        // Image data is cut into blocks of up to 255 bytes, each led by its length: 600 bytes
        // become 255, 255 and 90. The zero pushed after the loop ends them.
        for (std::size_t at = 0; at < data.size(); at += 255) {
            const std::size_t length = std::min<std::size_t>(255, data.size() - at);
            out.push_back(static_cast<char>(length));
            out += data.substr(at, length);
        }
        out.push_back('\0');
    }
    out.push_back('\x3B');
    return out;
}

std::string HugeGif(int side, int frames) {
    const GifImage image{.width = side, .height = side, .indices = std::vector<std::uint8_t>(std::size_t(side) * side)};
    const std::string one = WriteGif({.colours = {{255, 0, 0, 255}, {0, 255, 0, 255}}, .images = {image}});
    // The header and a table of two colours come first, the trailer last.
    const std::size_t header = 13 + 6;
    // Compresses the image once and repeats its bytes, so further frames cost no more compression.
    const std::string block = one.substr(header, one.size() - 1 - header);
    std::string file = one.substr(0, header);
    for (int i = 0; i < frames; ++i) file += block;
    return file + ";";
}

std::string BannerArt(int width, int height, int frames) {
    GifFile file;
    for (int i = 0; i < 256; ++i) {
        file.colours.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                                static_cast<std::uint8_t>((i * 7) & 255), 255});
    }
    for (int frame = 0; frame < frames; ++frame) {
        GifImage image{.width = width, .height = height, .delay = 5};
        image.indices.resize(static_cast<std::size_t>(width) * height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Bands are 12 pixels wide and move 6 a frame, so a pixel changes its band every
                // second frame. They use the colours 0 to 63, and the lamps 200 to 239, so the two
                // stay distinct.
                int index = ((x + frame * 6) / 12 + y / 20) % 64;
                if ((x / 40 + frame) % 3 == 0 && y % 50 < 12) index = 200 + (x / 40) % 40;
                image.indices[static_cast<std::size_t>(y) * width + x] = static_cast<std::uint8_t>(index);
            }
        }
        file.images.push_back(std::move(image));
    }
    return WriteGif(file);
}

std::string IconArt(int side, int frames) {
    GifFile file;
    for (int i = 0; i < 256; ++i) {
        file.colours.push_back({static_cast<std::uint8_t>(40 + i * 3 / 4), static_cast<std::uint8_t>(i),
                                static_cast<std::uint8_t>(255 - i / 2), 255});
    }
    for (int frame = 0; frame < frames; ++frame) {
        GifImage image{.width = side, .height = side, .delay = 4};
        image.indices.resize(static_cast<std::size_t>(side) * side);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const int dx = x - side / 2;
                const int dy = y - side / 2;
                const int radius = dx * dx + dy * dy;
                int index = (x + y) / 4;
                // Cuts slanting stripes out of a ring between the radii 70 and 100, and frame * 40
                // shifts them by two thirds of a stripe. The whole ring fits only when side is
                // above 200. At 256 the gradient ends at 127, below the ring's 160 to 219.
                if (radius > 70 * 70 && radius < 100 * 100 && ((dx * 3 + dy * 5 + frame * 40) / 60) % 2 == 0) {
                    index = 160 + (frame + x / 16) % 60;
                }
                // Comes last, so that sparkles lie over the ring and the gradient.
                if ((x * 7 + y * 13 + frame * 29) % 997 == 0) index = 255;
                image.indices[static_cast<std::size_t>(y) * side + x] = static_cast<std::uint8_t>(index);
            }
        }
        file.images.push_back(std::move(image));
    }
    return WriteGif(file);
}

}  // namespace sw::test
