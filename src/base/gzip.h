#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sw {

inline constexpr std::size_t defaultGzipLimit = 64 * 1024 * 1024;

std::string GzipCompress(std::string_view bytes);
/// Throws `FormatError` for damaged or incomplete data, and as soon as the result would exceed `maxBytes`.
std::string GzipDecompress(std::string_view compressed, std::size_t maxBytes = defaultGzipLimit);

}  // namespace sw
