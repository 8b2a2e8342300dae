/*
 * Builds small picture files whose headers state a size of the caller's choice.
 */
#include "support/engine/hostile_pictures.h"

#include "engine/render/texture.h"

namespace sw::test {

std::string LittleEndian(std::uint32_t value, int count) {
    std::string bytes;
    for (int i = 0; i < count; ++i) bytes += static_cast<char>(value >> (8 * i));
    return bytes;
}

std::string ClaimedPng(Size2 size) {
    std::string png = Texture(1, 1).EncodePng();
    for (int i = 0; i < 4; ++i) {
        // In a PNG, width starts at byte 16 and height at byte 20, highest byte first.
        png[16 + i] = static_cast<char>(static_cast<std::uint32_t>(size.x) >> (24 - 8 * i));
        png[20 + i] = static_cast<char>(static_cast<std::uint32_t>(size.y) >> (24 - 8 * i));
    }
    return png;
}

std::string ClaimedWebP(Size2 size) {
    // The RIFF size of 38 is 4 for "WEBP", 8 for the chunk's header and 26 of content: 6 + 2 + 2 +
    // 16.
    return "RIFF" + LittleEndian(38, 4) + "WEBPVP8 " + LittleEndian(26, 4) + std::string("\x10\x02\0\x9d\x01\x2a", 6) +
           LittleEndian(size.x, 2) + LittleEndian(size.y, 2) + std::string(16, '\0');
}

}  // namespace sw::test
