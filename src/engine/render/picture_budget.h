#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/render/bitmap.h"

namespace sw {

class Texture;

/// What pictures from servers may cost, since a few bytes of a file can claim gigabytes of pixels. A picture is
/// measured before it is decoded and refused with a `FormatError` when a side exceeds `maxSide`, when its frames
/// together exceed `maxPictureBytes`, or when the pictures alive would then hold more than `totalBytes`. The caller
/// logs the refusal and shows its placeholder. Any thread; textures are made on the main thread only.
///
/// Bytes count what a picture holds in memory: 4 a pixel for colours, 1 a pixel for a frame kept as colour indices
/// until it is drawn, and `frameBytes` for the record of each frame. The limits admit the largest ordinary content
/// with room to spare: a banner of 1080 x 360 with 48 frames kept as indices takes 21 MiB, an icon of 256 x 256 with 60
/// frames of colours 16 MiB. A picture that is drawn has a copy on the graphics card as well, and one picture at a
/// time is decoded beside its own pixels, so all pictures from servers together add at most 2 x `totalBytes` +
/// `maxPictureBytes` to the peak.
class PictureBudget {
public:
    static constexpr int maxSide = 4096;
    /// Of the file as it arrives.
    static constexpr std::uint64_t maxFileBytes = std::uint64_t{8} << 20;
    static constexpr std::uint64_t maxPictureBytes = std::uint64_t{24} << 20;
    static constexpr std::uint64_t totalBytes = std::uint64_t{40} << 20;
    /// A frame's record beside its pixels, so that a file of countless tiny frames is bounded as well.
    static constexpr std::uint64_t frameBytes = 256;

    /// Bytes held for one picture while it is decoded, given back when it is destroyed unless kept by textures.
    class Reservation {
    public:
        Reservation() = default;
        Reservation(Reservation&& other) noexcept;
        Reservation& operator=(Reservation&& other) noexcept;
        ~Reservation();

        /// For one more frame of `size` at `bytesPerPixel`, and `besideBytes` that come with it (such as its own colour
        /// table). Throws `FormatError`, reserving nothing, when that is too much.
        void Grow(Size2 size, int bytesPerPixel = 4, std::uint64_t besideBytes = 0);
        /// The texture's pixels and its frame's record stay reserved for as long as it lives, and leave this
        /// reservation.
        std::shared_ptr<Texture> Keep(std::shared_ptr<Texture> texture);
        std::shared_ptr<Texture> Keep(Bitmap pixels);
        std::uint64_t Bytes() const { return bytes; }

    private:
        std::uint64_t bytes = 0;
    };

    /// For a picture of one frame of `size`.
    static Reservation Reserve(Size2 size);
    /// For the first frame of a PNG, JPEG, WebP or GIF file, measured from its header. Throws `FormatError`.
    static Reservation ReserveFile(std::string_view bytes);
    /// PNG, JPEG, WebP or the first frame of a GIF, measured and reserved before it is decoded. Throws `FormatError`.
    static std::shared_ptr<Texture> Decode(std::string_view bytes);

    /// Of the pictures alive and those being decoded.
    static std::uint64_t BytesInUse();
};

}  // namespace sw
