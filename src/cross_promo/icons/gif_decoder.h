#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/bitmap.h"

namespace sw {
class Texture;
}

namespace sw::Halvex::CrossPromo {

/// One whole frame of an animated icon: the canvas as it shows, row 0 at the bottom, and how long it shows.
class GifImage {
public:
    /// Its own copy of the pixels, or none when this has none.
    GifImage Clone() const;
    /// Main loop only. Point filtering: icons are drawn at their own size.
    std::shared_ptr<Texture> CreateTexture() const;

    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t delayInMilliseconds = 0;
    /// `width` x `height` pixels. The decoder draws the next frame into the same buffer.
    std::shared_ptr<std::vector<Color32>> rawImage;
};

/// A frame ready to draw.
struct DisplayFrame {
    std::int32_t delayInMilliseconds = 0;
    std::shared_ptr<Texture> texture;
};

/// Reads an animated GIF held in memory, frame by frame, each as the whole canvas. Disposal acts when a frame's own
/// control block is read. One thread at a time; it touches nothing but its own state.
///
/// Files that would take unbounded memory or time fail with `FormatError` "Invalid data": a canvas or image side
/// beyond `MaxSide` (or of zero, for the canvas), frames of more than `MaxFrameBytes` in all, a minimum code size
/// above 8 (indices beyond 255), and any read past the end of the data.
///
/// An image's code stream is trusted no further than the table it has built: a code beyond the next entry to be made
/// fails with `FormatError`, and an index beyond the image's own colour table (the local or the global one, as the
/// file gave it) is drawn as nothing, like the transparent index.
class GifDecoder {
public:
    static constexpr std::uint16_t NoTransparency = 65535;
    /// Marks "no previous code": at the start of an image and after a clear code.
    static constexpr std::uint16_t NoCode = 65535;
    static constexpr int MaxSide = 4096;
    static constexpr std::uint64_t MaxFrameBytes = std::uint64_t{256} << 20;

    enum class Block : std::uint8_t { Image = 0x2C, Extension = 0x21, End = 0x3B };
    enum class Extension : std::uint8_t {
        GraphicControl = 0xF9,
        Comments = 0xFE,
        PlainText = 0x01,
        ApplicationData = 0xFF
    };
    enum ControlFlags : std::uint8_t { HasTransparency = 1, DisposalMask = 12 };
    enum class Disposal : std::uint8_t { None = 0, DoNotDispose = 4, RestoreBackground = 8, ReturnToPrevious = 12 };
    enum ImageFlag : std::uint8_t { Interlaced = 64, ColorTable = 128, TableSizeMask = 7, BitDepthMask = 112 };

    GifDecoder();
    explicit GifDecoder(std::string data);

    void Load(std::string data);
    /// The next frame, or null after the last. It is overwritten by the next call: `Clone` what you keep. Throws
    /// `FormatError` for a damaged or unsupported file; the frames before stay good.
    const GifImage* NextImage();

    const std::string& Version() const { return version; }

private:
    using Palette = std::array<Color32, 256>;

    void ReadHeader();
    /// The table's own size.
    int ReadColorTable(Palette& table, int bits);
    void ReadGraphicControl();
    /// False for an image without pixels.
    bool ReadImage();
    void DecodeImageData(bool interlaced);
    void SkipSubBlocks();
    /// False at the data's zero-size block.
    bool LoadSubBlock();
    /// The next code of `bits` bits, or -1 at the end of the image data.
    int ReadCode(int bits);
    /// Adds the string of `prefixCode` followed by `last`, growing the store when needed.
    void AddString(std::int32_t prefixCode, std::uint16_t last);
    /// Draws indices at the cursor; false once the image is full.
    bool Emit(const std::uint16_t* string, int length);
    void NextRow();

    std::uint8_t Byte();
    std::uint16_t Short();
    void Need(std::size_t count) const;

    std::string version;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::string input;
    std::int32_t pointer = 0;
    std::unique_ptr<Palette> globalColorTable;
    std::unique_ptr<Palette> localColorTable;
    const Palette* activeColorTable = nullptr;
    // How many entries of each table the file gave; 0 where it gave none.
    int globalColorCount = 0;
    int localColorCount = 0;
    int activeColorCount = 0;
    std::uint16_t transparentIndex = NoTransparency;
    GifImage gifImage;
    std::uint16_t imageLeft = 0;
    std::uint16_t imageTop = 0;
    std::uint16_t imageWidth = 0;
    std::uint16_t imageHeight = 0;
    std::shared_ptr<std::vector<Color32>> output;
    std::shared_ptr<std::vector<Color32>> previousImage;
    std::array<std::int32_t, 13> pow2{};
    std::vector<std::int32_t> indices;
    std::vector<std::uint16_t> codes;
    std::array<std::uint32_t, 64> curBlock{};

    std::int32_t delay = 0;
    std::uint64_t frameBytes = 0;
    // The bit reader over the current sub-block.
    int blockWords = 0;
    int blockBitsLeft = 0;
    int wordIndex = 0;
    std::uint64_t bitBuffer = 0;
    int bitCount = 0;
    bool dataEnded = false;
    // The drawing cursor: column and row within the image, the interlace pass, and whether the image is full.
    int cursorX = 0;
    int cursorRow = 0;
    int pass = 0;
    bool interlacedImage = false;
    bool imageFull = false;
    Color32* rowPixels = nullptr;
    // Per index of the image being decoded: whether it is drawn, being within its colour table and not transparent.
    std::array<bool, 256> drawn{};
    // The end of the string store and the table's size.
    std::int32_t codesEnd = 0;
    std::int32_t tableSize = 0;
};

}  // namespace sw::Halvex::CrossPromo
