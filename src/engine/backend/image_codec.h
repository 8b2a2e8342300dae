#pragma once

#include <string>
#include <string_view>

#include "engine/render/bitmap.h"

/// Pixels have straight alpha. Input that cannot be read is a `FormatError`.
namespace sw::ImageCodec {

/// PNG, JPEG, WebP or the first frame of a GIF only, since the bytes may come from the network. The size is read
/// from the header first, so a picture with a side beyond `maxSide` costs nothing.
Bitmap Decode(std::string_view bytes, int maxSide);
/// The size that decoding would give, read from the header alone. For a GIF, the larger of the screen and the first
/// image, on each side.
Size2 Measure(std::string_view bytes);
std::string EncodePng(const Bitmap& bitmap);
/// A side of `size` that is 0 follows from the other.
Bitmap RasteriseSvg(std::string_view svg, Size2 size);

}  // namespace sw::ImageCodec
