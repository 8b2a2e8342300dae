/*
 * Wraps OpenSSL's digests, AES-256-CBC and random bytes, and converts bytes to and from hex and
 * Base64. Strings serve as byte buffers throughout. The OpenSSL calls that can fail report through
 * `Check`, which turns a result other than 1 into an exception; malformed input raises
 * `FormatError`, and a wrong key or vector size `ArgumentError`.
 */
#include "base/crypto.h"

#include <charconv>
#include <limits>
#include <memory>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "base/error.h"

namespace sw {
namespace {

// The values are the ones `EVP_CipherInit_ex` expects as its direction flag.
enum class Direction { Decrypt = 0, Encrypt = 1 };

const unsigned char* In(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

unsigned char* Out(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

/// OpenSSL counts in `int`, and an output may be longer than its input.
int Length(std::string_view bytes) {
    // Half of the `int` range leaves room for the padding block and for Base64, which grows its
    // input by a third.
    if (bytes.size() > std::numeric_limits<int>::max() / 2) throw ArgumentError("The data is too large.");
    return static_cast<int>(bytes.size());
}

/// The thread's error queue is shared with the HTTP client's TLS, so it is left empty.
template <class Failure>
void Check(int result, const char* message) {
    if (result == 1) return;
    ERR_clear_error();
    throw Failure(message);
}

std::string Digest(std::string_view bytes, const EVP_MD* kind) {
    // The buffer takes its size from the algorithm: 32 bytes for SHA-256, 16 for MD5.
    std::string digest(EVP_MD_get_size(kind), '\0');
    Check<Error>(EVP_Digest(bytes.data(), bytes.size(), Out(digest), nullptr, kind, nullptr),
                 "The digest is not available.");
    return digest;
}

std::string Aes(Direction direction, std::string_view input, std::string_view key, std::string_view iv) {
    if (key.size() != aesKeySize) throw ArgumentError("An AES key must be 32 bytes long.");
    if (iv.size() != aesBlockSize) throw ArgumentError("An AES initialisation vector must be 16 bytes long.");
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    // Folds a failed context allocation and a failed setup into one check; the comparison yields
    // the 1 that `Check` expects.
    Check<Error>(context && EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, In(key), In(iv),
                                              static_cast<int>(direction)) == 1,
                 "AES is not available.");

    // Encryption always pads, by a full block when the input already fills its last one: 16 bytes
    // become 32, and so do 20.
    std::string output(input.size() + aesBlockSize, '\0');
    int body = 0;
    int tail = 0;
    Check<Error>(EVP_CipherUpdate(context.get(), Out(output), &body, In(input), Length(input)), "AES failed.");
    // When decrypting, the padding is checked only here, so this failure is blamed on the data or
    // key, unlike those above. The tail is written right behind the body.
    Check<FormatError>(EVP_CipherFinal_ex(context.get(), Out(output) + body, &tail),
                       "The encrypted data is damaged, or the key is wrong.");
    // Decrypting the 32 bytes made from 20 gives a body of 16 and a tail of 4; the spare room is
    // cut off.
    output.resize(body + tail);
    return output;
}

}  // namespace

std::string SecureRandomBytes(std::size_t count) {
    std::string bytes(count, '\0');
    Check<Error>(RAND_bytes(Out(bytes), Length(bytes)), "The system gives no random bytes.");
    return bytes;
}

std::string Sha256(std::string_view bytes) {
    return Digest(bytes, EVP_sha256());
}

std::string Md5(std::string_view bytes) {
    return Digest(bytes, EVP_md5());
}

std::string AesEncrypt(std::string_view plain, std::string_view key, std::string_view iv) {
    return Aes(Direction::Encrypt, plain, key, iv);
}

std::string AesDecrypt(std::string_view cipher, std::string_view key, std::string_view iv) {
    return Aes(Direction::Decrypt, cipher, key, iv);
}

std::string ToHex(std::string_view bytes) {
    constexpr std::string_view digits = "0123456789abcdef";
    std::string text;
    // The byte must be unsigned, or values from 128 up would shift to a negative index. 0xAF gives
    // "af".
    for (const unsigned char byte : bytes) text += {digits[byte >> 4], digits[byte & 15]};
    return text;
}

std::string FromHex(std::string_view text) {
    std::string bytes;
    for (; !text.empty(); text.remove_prefix(2)) {
        const std::string_view pair = text.substr(0, 2);
        unsigned char byte = 0;
        // Both characters must be consumed, which rejects "4g" and also a lone last digit. Upper
        // and lower case are both accepted.
        if (std::from_chars(pair.begin(), pair.end(), byte, 16).ptr - pair.begin() != 2) {
            throw FormatError("The text is not pairs of hexadecimal digits.");
        }
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

std::string ToBase64(std::string_view bytes) {
    // Every three bytes, or part of three, become four characters, plus one for the terminating
    // zero that OpenSSL writes: 5 bytes need 8 + 1. The resize then drops that zero.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(Out(text), In(bytes), Length(bytes)));
    return text;
}

std::string FromBase64(std::string_view text) {
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    // Only the one or two trailing "=" are exempt from the alphabet, so one anywhere else is
    // refused, as are spaces and line breaks.
    if (text.size() % 4 != 0 || text.substr(0, text.size() - padding).find_first_not_of(alphabet) != text.npos) {
        throw FormatError("The text is not valid Base64.");
    }
    std::string bytes(text.size() / 4 * 3, '\0');
    if (!text.empty()) EVP_DecodeBlock(Out(bytes), In(text), Length(text));
    // OpenSSL decodes padding as zero bytes, so these are removed: "TWE=" decodes to three bytes,
    // of which "Ma" remains.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

}  // namespace sw
