/*
 * Reads and writes films as one string of bytes. `Parse` checks the header and notes where each
 * frame lies without decoding it; `DecodeFrame` later cuts one frame out of the kept bytes and
 * decodes it. `Encode` writes the same layout, but leaves the limits on size, rate and count to
 * `Parse`.
 */
#include "engine/render/frame_sequence.h"

#include <fmt/core.h>

#include "base/error.h"
#include "engine/backend/image_codec.h"

namespace sw {
namespace {

/// Reads little-endian numbers and refuses to pass the end.
class Reader {
public:
    explicit Reader(std::string_view itsBytes) : bytes(itsBytes) {}

    std::uint32_t Read(int width) {
        // `position` never passes the end, so the subtraction cannot wrap around.
        if (bytes.size() - position < static_cast<std::size_t>(width)) throw FormatError("The film ends too early.");
        std::uint32_t value = 0;
        // The bytes 2C 01 give 0x2C + (0x01 << 8) = 300. Going through `unsigned char` keeps bytes
        // from 0x80 up from spreading their sign into the higher bits.
        for (int n = 0; n < width; ++n)
            value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[position++])) << (8 * n);
        return value;
    }
    std::size_t Position() const { return position; }
    std::size_t Left() const { return bytes.size() - position; }
    // Does not check the end; callers make sure that `count` bytes are left.
    void Skip(std::size_t count) { position += count; }

private:
    std::string_view bytes;
    std::size_t position = 0;
};

// Lowest byte first, as `Reader::Read` expects; bits above `width` bytes are dropped.
void Write(std::string& out, std::uint32_t value, int width) {
    for (int n = 0; n < width; ++n) out.push_back(static_cast<char>((value >> (8 * n)) & 0xFF));
}

}  // namespace

FrameSequence FrameSequence::Parse(std::string bytes) {
    if (!std::string_view(bytes).starts_with(magic)) throw FormatError("The data is not a frame sequence.");
    FrameSequence film;
    Reader reader(bytes);
    reader.Skip(magic.size());
    if (const std::uint32_t version = reader.Read(2); version != 1) {
        throw FormatError(fmt::format("Frame sequences of version {} cannot be read.", version));
    }
    // Braces evaluate from left to right, so the width is read before the height.
    film.size = {static_cast<int>(reader.Read(2)), static_cast<int>(reader.Read(2))};
    film.framesPerSecond = static_cast<int>(reader.Read(2));
    const std::uint32_t count = reader.Read(4);
    if (film.size.x < 1 || film.size.y < 1 || film.size.x > maxSide || film.size.y > maxSide) {
        throw FormatError(fmt::format("The film's frames are {}x{}.", film.size.x, film.size.y));
    }
    if (film.framesPerSecond < 1 || film.framesPerSecond > maxFramesPerSecond) {
        throw FormatError(fmt::format("The film runs at {} frames a second.", film.framesPerSecond));
    }
    // Each frame takes four bytes at least, so the count cannot make the table larger than the file.
    if (count == 0 || count > reader.Left() / 4) throw FormatError(fmt::format("The film claims {} frames.", count));
    film.frames.reserve(count);
    for (std::uint32_t n = 0; n < count; ++n) {
        const std::size_t length = reader.Read(4);
        // Must come before the `Skip`, which would otherwise move past the end and spoil what
        // `Left` returns.
        if (length > reader.Left()) throw FormatError(fmt::format("Frame {} runs past the end of the film.", n + 1));
        film.frames.push_back({reader.Position(), length});
        reader.Skip(length);
    }
    // Moved only now, as the reader looks into `bytes` until the table is done. The spans hold
    // offsets, so they stay right in the new place.
    film.bytes = std::move(bytes);
    return film;
}

std::string FrameSequence::Encode(Size2 size, int framesPerSecond, const std::vector<std::string>& frames) {
    // The header takes 20 bytes, so the first frame's length is at 20 and its picture at 24.
    std::string out(magic);
    Write(out, 1, 2);
    Write(out, static_cast<std::uint32_t>(size.x), 2);
    Write(out, static_cast<std::uint32_t>(size.y), 2);
    Write(out, static_cast<std::uint32_t>(framesPerSecond), 2);
    Write(out, static_cast<std::uint32_t>(frames.size()), 4);
    for (const std::string& frame : frames) {
        Write(out, static_cast<std::uint32_t>(frame.size()), 4);
        out += frame;
    }
    return out;
}

Bitmap FrameSequence::DecodeFrame(int index) const {
    // A negative index turns into a huge one, so `at` throws for it too.
    const Span& span = frames.at(static_cast<std::size_t>(index));
    const std::string_view bytesOfFrame = std::string_view(bytes).substr(span.offset, span.length);
    // Measured first, so that a frame larger than the film claims costs nothing.
    const auto check = [&](Size2 found) {
        if (found != size) {
            throw FormatError(
                fmt::format("Frame {} is {}x{}, not {}x{}.", index + 1, found.x, found.y, size.x, size.y));
        }
    };
    check(ImageCodec::Measure(bytesOfFrame));
    Bitmap picture = ImageCodec::Decode(bytesOfFrame, maxSide);
    // The decoded picture is checked as well, so that callers get the film's size whatever was
    // measured.
    check(picture.size);
    return picture;
}

}  // namespace sw
