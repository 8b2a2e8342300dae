#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/bitmap.h"

namespace sw {

/// A short film without sound: pictures of one size, shown at a fixed rate. The file is "FRAMESEQ", then in little
/// endian a 16-bit version (1), width, height and frames per second, a 32-bit frame count, and each frame as a 32-bit
/// length followed by a PNG or JPEG of that many bytes. Frames are decoded one at a time, as they are shown, so a long
/// film costs its file's size and one picture.
class FrameSequence {
public:
    static constexpr std::string_view magic = "FRAMESEQ";
    static constexpr int maxSide = 4096;
    static constexpr int maxFramesPerSecond = 120;

    /// Reads the header and the frame table. Throws `FormatError` for anything that is not such a file, a side or rate
    /// out of range, or a frame that runs past the end.
    static FrameSequence Parse(std::string bytes);
    /// For the tools and tests that make films.
    static std::string Encode(Size2 size, int framesPerSecond, const std::vector<std::string>& frames);

    Size2 FrameSize() const { return size; }
    int FramesPerSecond() const { return framesPerSecond; }
    int FrameCount() const { return static_cast<int>(frames.size()); }
    double Duration() const { return static_cast<double>(frames.size()) / framesPerSecond; }
    /// Throws `FormatError` for a picture that cannot be read or is not of the film's size, which its header tells
    /// before it is decoded.
    Bitmap DecodeFrame(int index) const;

private:
    struct Span {
        std::size_t offset;
        std::size_t length;
    };

    std::string bytes;
    Size2 size;
    int framesPerSecond = 0;
    std::vector<Span> frames;
};

}  // namespace sw
