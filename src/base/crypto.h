#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Bytes travel in `std::string`, as they do to and from files and HTTP.
namespace sw {

inline constexpr std::size_t aesKeySize = 32;
/// Also the size of an initialisation vector.
inline constexpr std::size_t aesBlockSize = 16;

std::string SecureRandomBytes(std::size_t count);

// The raw digests; `ToHex` gives their usual text.
std::string Sha256(std::string_view bytes);
std::string Md5(std::string_view bytes);

/// AES-256-CBC with PKCS7 padding. A key or vector of the wrong size is an `ArgumentError`.
std::string AesEncrypt(std::string_view plain, std::string_view key, std::string_view iv);
/// Throws `FormatError` for a wrong length or padding. The mode is not authenticated: a wrong key or changed data
/// may also give garbage without an error.
std::string AesDecrypt(std::string_view cipher, std::string_view key, std::string_view iv);

/// In lower case.
std::string ToHex(std::string_view bytes);
/// Takes either case. Throws `FormatError`.
std::string FromHex(std::string_view text);

std::string ToBase64(std::string_view bytes);
/// Throws `FormatError` for anything but the standard alphabet with its padding; that includes white space.
std::string FromBase64(std::string_view text);

}  // namespace sw
