#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/task.h"
#include "engine/render/texture.h"

namespace sw::TindraWeb3SDK::Offerwall {

/// Offer icons in WebP. It reads the container and the frame header only: a lossy picture gives a white texture of
/// its size, an extended one a white pixel, and anything else nothing, so that the caller tries another way. The
/// white texture counts as a picture from a server: one beyond `PictureBudget` gives nothing, after an error.
class WebPConverter {
public:
    static constexpr std::uint32_t RIFF_HEADER = 0x46464952;
    static constexpr std::uint32_t WEBP_HEADER = 0x50424557;
    static constexpr std::uint32_t VP8_HEADER = 0x20385056;
    static constexpr std::uint32_t VP8L_HEADER = 0x4C385056;
    static constexpr std::uint32_t VP8X_HEADER = 0x58385056;

    static Task<std::shared_ptr<Texture>> ConvertWebPToTexture(std::string url);
    static std::shared_ptr<Texture> Convert(std::string_view data);
    static std::shared_ptr<Texture> DecodeVP8WebP(std::string_view data);
    static std::shared_ptr<Texture> DecodeVP8XWebP(std::string_view data);
};

}  // namespace sw::TindraWeb3SDK::Offerwall
