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
constexpr int tableSize = 1 << maxCodeBits;
constexpr float defaultDelay = 0.1f;
constexpr float shortestDelay = 0.05f;

using ColorTable = std::vector<Color32>;

/// Reads the file front to back; reading past its end throws.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes(bytes) {}

    bool AtEnd() const { return pos >= bytes.size(); }
    std::uint8_t Byte() {
        Need(1);
        return static_cast<std::uint8_t>(bytes[pos++]);
    }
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
    void Need(std::size_t count) const {
        if (bytes.size() - std::min(pos, bytes.size()) < count) throw FormatError("The GIF ends inside a block");
    }

    std::string_view bytes;
    std::size_t pos = 0;
};

ColorTable ReadColorTable(Reader& reader, int size) {
    ColorTable table(static_cast<std::size_t>(size));
    const std::string_view rgb = reader.Take(static_cast<std::size_t>(size) * 3);
    for (int i = 0; i < size; ++i) {
        table[i] = {static_cast<std::uint8_t>(rgb[i * 3]), static_cast<std::uint8_t>(rgb[i * 3 + 1]),
                    static_cast<std::uint8_t>(rgb[i * 3 + 2]), 255};
    }
    return table;
}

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
        if (table.length[at] == 1) break;
    }
}

}  // namespace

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

std::vector<std::uint8_t> GifDecoder::LzwDecode(std::string_view data, int minCodeSize, std::size_t expectedSize) {
    std::vector<std::uint8_t> output;
    if (data.empty()) return output;
    if (minCodeSize < 1 || minCodeSize > maxMinimumCodeSize) {
        throw FormatError(Format("A GIF's minimum code size of {0} is out of range", minCodeSize));
    }
    output.reserve(expectedSize + tableSize);
    auto table = std::make_unique<StringTable>();
    const int clear = 1 << minCodeSize;
    const int end = clear + 1;
    for (int k = 0; k < clear; ++k) {
        table->prefix[k] = 0;
        table->last[k] = table->first[k] = static_cast<std::uint8_t>(k);
        table->length[k] = 1;
    }
    int next = clear + 2;
    int codeSize = minCodeSize + 1;
    int prev = -1;
    std::size_t pos = 0;
    int bitPos = 0;
    while (output.size() < expectedSize) {
        const int code = ReadCode(data, pos, bitPos, codeSize);
        if (code == clear) {
            next = clear + 2;
            codeSize = minCodeSize + 1;
            prev = -1;
            if (pos >= data.size()) break;
            continue;
        }
        if (code == end) break;
        int added = -1;
        if (code < next && code != clear && code != end) {
            AppendString(*table, code, output);
            if (prev >= 0) added = code;
        } else {
            // Only the code about to be made can be used before it exists.
            if (prev < 0 || code != next) break;
            AppendString(*table, prev, output);
            output.push_back(table->first[prev]);
            added = code;
        }
        if (added >= 0 && next < tableSize) {
            table->prefix[next] = static_cast<std::uint16_t>(prev);
            table->last[next] = table->first[added == next ? prev : code];
            table->first[next] = table->first[prev];
            table->length[next] = static_cast<std::uint16_t>(table->length[prev] + 1);
            if (next + 1 == (1 << codeSize) && codeSize < maxCodeBits) ++codeSize;
            ++next;
        }
        if (pos >= data.size()) break;
        prev = code;
    }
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
    const ColorTable global = (screen & 0x80) != 0 ? ReadColorTable(reader, 2 << (screen & 7)) : ColorTable();

    int transparent = -1;
    while (!reader.AtEnd()) {
        const std::uint8_t block = reader.Byte();
        if (block == 0x2C) {
            reader.Short();
            reader.Short();
            const int width = reader.Short();
            const int height = reader.Short();
            const std::uint8_t packed = reader.Byte();
            if (width < 1 || height < 1 || width > maxSide || height > maxSide) {
                throw FormatError(Format("A GIF image of {0} x {1} is out of bounds", width, height));
            }
            const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
            animation.reservation.Grow({width, height});
            const ColorTable local = (packed & 0x80) != 0 ? ReadColorTable(reader, 2 << (packed & 7)) : ColorTable();
            const ColorTable& colours = local.empty() ? global : local;
            if (colours.empty()) throw FormatError("A GIF image has no colour table");
            const int minCodeSize = reader.Byte();
            const std::string data = ReadDataBlocks(reader);
            const std::vector<std::uint8_t> indices = LzwDecode(data, minCodeSize, pixels);
            if (indices.size() < pixels) throw FormatError("A GIF image has fewer pixels than its size");

            const Size2 size{width, height};
            const bool onPrevious = !animation.frames.empty() && animation.frames.back().size == size;
            Bitmap frame = onPrevious ? animation.frames.back() : Bitmap(size);
            for (int r = 0; r < height; ++r) {
                const std::uint8_t* row = indices.data() + static_cast<std::size_t>(r) * width;
                Color32* target = &frame.At(0, height - 1 - r);
                for (int c = 0; c < width; ++c) {
                    const int k = row[c];
                    if (k == transparent) continue;
                    if (k >= static_cast<int>(colours.size())) throw FormatError("A GIF pixel is beyond its colours");
                    target[c] = colours[k];
                }
            }
            animation.frames.push_back(std::move(frame));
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
            animation.delays.push_back(std::max(static_cast<float>(delay) / 100.0f, shortestDelay));
            // Only a set flag makes the index transparent.
            transparent = (flags & 1) != 0 ? index : -1;
        } else if (block == 0x3B) {
            break;
        } else {
            EngineLog::Warning(Format("Unknown block id: {0}", static_cast<int>(block)));
            break;
        }
    }
    return animation;
}

}  // namespace sw::TindraWeb3SDK
