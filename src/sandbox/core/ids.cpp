/*
 * Draws random ids and secrets as hex, hides secrets in text by their length alone, and writes UTC
 * times as text.
 */
#include "sandbox/core/ids.h"

#include <algorithm>

#include "base/crypto.h"
#include "base/date_time.h"

namespace sw::Sandbox {
namespace {

constexpr std::size_t idBytes = 8;
constexpr std::size_t secretBytes = 16;

}  // namespace

std::string NewId() {
    return ToHex(SecureRandomBytes(idBytes));
}

std::string NewSecret() {
    return ToHex(SecureRandomBytes(secretBytes));
}

std::string MaskSecrets(std::string_view text) {
    std::string masked;
    while (!text.empty()) {
        // A run of 32 digits or more turns into one "***", while an id's 16 digits stay. Any other
        // character gives 0 digits, and taking at least one character keeps the loop moving.
        const std::size_t digits = std::min(text.find_first_not_of("0123456789abcdef"), text.size());
        const std::string_view piece = text.substr(0, std::max<std::size_t>(digits, 1));
        masked += digits >= 2 * secretBytes ? "***" : piece;
        text.remove_prefix(piece.size());
    }
    return masked;
}

std::string Timestamp(double secondsFromNow) {
    return DateTime::UtcNow().AddSeconds(secondsFromNow).ToString("yyyy-MM-dd'T'HH:mm:ss.fff'Z'");
}

std::string Today() {
    return DateTime::UtcNow().ToString("yyyy-MM-dd");
}

}  // namespace sw::Sandbox
