/*
 * Holds an Ed25519 key as its raw seed and signs and verifies texts with it through OpenSSL. An
 * address is "0x" and the hex of the first 20 bytes of the public key's SHA-256. As the key cannot
 * be recovered from that hash, Sign puts the public key in front of the signature, and Verify
 * checks it against the address before using it.
 */
#include "sandbox/wallet/wallet_key.h"

#include <memory>

#include <openssl/evp.h>

#include "base/crypto.h"
#include "base/error.h"

namespace sw::Sandbox {
namespace {

// Ed25519 seeds and raw public keys are both this long, so one constant serves for both.
constexpr std::size_t keyBytes = 32;
constexpr std::size_t signatureBytes = 64;
constexpr std::size_t addressBytes = 20;
constexpr std::string_view hexPrefix = "0x";

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Context = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

const unsigned char* In(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

unsigned char* Out(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

void Expect(bool succeeded) {
    if (!succeeded) throw Error("The wallet's key cannot be used.");
}

Key PrivateKey(std::string_view seed) {
    Key key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, In(seed), seed.size()), EVP_PKEY_free);
    Expect(key != nullptr);
    return key;
}

std::string PublicBytes(const Key& key) {
    std::string bytes(keyBytes, '\0');
    // OpenSSL reads this as the room in the buffer and overwrites it with the length written.
    std::size_t size = bytes.size();
    Expect(EVP_PKEY_get_raw_public_key(key.get(), Out(bytes), &size) == 1);
    return bytes;
}

std::string AddressOf(std::string_view publicBytes) {
    // Always 42 characters: the prefix and 40 hex digits.
    return std::string(hexPrefix) + ToHex(Sha256(publicBytes).substr(0, addressBytes));
}

}  // namespace

WalletKey WalletKey::Create() {
    return WalletKey(ToHex(SecureRandomBytes(keyBytes)));
}

WalletKey::WalletKey(std::string_view secret) : seed(FromHex(secret)) {
    // The secret must decode to 32 bytes, which is 64 hex digits.
    if (seed.size() != keyBytes) throw FormatError("A wallet's key has the wrong length.");
}

std::string WalletKey::Secret() const {
    return ToHex(seed);
}

std::string WalletKey::Address() const {
    return AddressOf(PublicBytes(PrivateKey(seed)));
}

std::string WalletKey::Sign(std::string_view message) const {
    const Key key = PrivateKey(seed);
    const Context context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    std::string signature(signatureBytes, '\0');
    std::size_t size = signature.size();
    // Ed25519 hashes the message itself, so no digest is named, and OpenSSL signs with it only in
    // this one-shot call, not in pieces.
    Expect(context && EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
           EVP_DigestSign(context.get(), Out(signature), &size, In(message), message.size()) == 1);
    return std::string(hexPrefix) + ToHex(PublicBytes(key) + signature);
}

bool WalletKey::Verify(std::string_view address, std::string_view message, std::string_view signature) {
    if (!signature.starts_with(hexPrefix)) return false;
    signature.remove_prefix(hexPrefix.size());
    // After the prefix there must be 2 * (32 + 64) = 192 digits. This makes the fixed offsets
    // below valid.
    if (signature.size() != 2 * (keyBytes + signatureBytes)) return false;
    // Capital letters are refused too, so the same bytes have one accepted spelling, the one that
    // Sign writes.
    if (signature.find_first_not_of("0123456789abcdef") != std::string_view::npos) return false;
    const std::string bytes = FromHex(signature);
    if (AddressOf(bytes.substr(0, keyBytes)) != address) return false;
    const Key key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, In(bytes), keyBytes), EVP_PKEY_free);
    const Context context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // A key or context that could not be made counts as a failed check: Verify returns false here,
    // where Sign throws.
    return key && context && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
           EVP_DigestVerify(context.get(), In(bytes) + keyBytes, signatureBytes, In(message), message.size()) == 1;
}

}  // namespace sw::Sandbox
