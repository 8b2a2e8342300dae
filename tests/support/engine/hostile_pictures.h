#pragma once

#include <cstdint>
#include <string>

#include "engine/render/screen.h"

// Small files that claim large pictures, as a hostile server sends them.
namespace sw::test {

/// The low `count` bytes of `value`, lowest first.
std::string LittleEndian(std::uint32_t value, int count);
/// A PNG header that claims `size`, followed by the chunks of a 1 x 1 picture.
std::string ClaimedPng(Size2 size);
/// A lossy WebP of 46 bytes whose frame header claims `size`.
std::string ClaimedWebP(Size2 size);

}  // namespace sw::test
