/*
 * Sixteen secure random bytes become 32 hex digits, with the version and variant bits forced first
 * and the hyphens added last.
 */
#include "base/guid.h"

#include "base/crypto.h"

namespace sw {

std::string NewGuid() {
    std::string bytes = SecureRandomBytes(16);
    bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40);  // Version.
    bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);  // Variant.
    std::string text = ToHex(bytes);
    // These are places in the finished text, so the order must stay ascending: each hyphen shifts
    // what follows.
    for (const std::size_t position : {8, 13, 18, 23}) text.insert(position, 1, '-');
    return text;
}

}  // namespace sw
