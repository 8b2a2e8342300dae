#include "rewards/core/util/encryptor.h"

#include <nlohmann/json.hpp>

#include "base/crypto.h"
#include "base/format.h"
#include "base/json_record.h"
#include "base/parse.h"
#include "base/text.h"
#include "engine/log/engine_log.h"
#include "engine/settings.h"
#include "engine/system/app_info.h"

namespace sw::TindraWeb3SDK {
namespace {

constexpr std::size_t nonceBytes = 16;

std::string RequestKey() {
    const std::string key = Settings::Get("rewards.request_key");
    if (IsBlank(key)) throw InvalidOperationError("The setting rewards.request_key is empty.");
    return PadRight(key, aesKeySize).substr(0, aesKeySize);
}

std::string Encrypt(std::string_view text) {
    const std::string iv = SecureRandomBytes(aesBlockSize);
    return ToBase64(iv + AesEncrypt(text, RequestKey(), iv));
}

std::string Failed(const Error& error) {
    EngineLog::Error(Format("Decryption failed: {0}", error));
    return {};
}

/// Throws `Error` when it cannot.
/// What this client encrypts is text. Another key sometimes leaves a valid padding by chance (one time in 256), and
/// then the bytes are almost never text: they are refused as unreadable, not handed on as a token.
bool IsText(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        const char32_t character = NextCharacter(text, at);
        if (character == replacementCharacter && text.substr(start, at - start) != "\xEF\xBF\xBD") return false;
        if (character < 0x20 && character != '\t' && character != '\n' && character != '\r') return false;
    }
    return true;
}

std::string DecryptOrThrow(std::string_view encrypted) {
    const std::string bytes = FromBase64(encrypted);
    if (bytes.size() < aesBlockSize) throw FormatError("The token is too short.");
    std::string text = AesDecrypt(bytes.substr(aesBlockSize), RequestKey(), bytes.substr(0, aesBlockSize));
    if (!IsText(text)) throw FormatError("The token does not decrypt to text.");
    return text;
}

std::string Decrypt(std::string_view encrypted) {
    try {
        return DecryptOrThrow(encrypted);
    } catch (const Error& error) {
        return Failed(error);
    }
}

template <class T>
T DecryptValue(std::string_view encrypted, T fallback, std::optional<T> (*parse)(std::string_view)) {
    if (encrypted.empty()) return T();
    const std::optional<T> value = parse(Decrypt(encrypted));
    if (!value) EngineLog::Exception("The decrypted text is not a value of the expected type.");
    return value.value_or(fallback);
}

std::string GenerateNonce(std::size_t length) {
    return ToUpper(ToHex(SecureRandomBytes(length)));
}

}  // namespace

std::string Encryptor::Encrypt_2(std::string_view text) {
    return Encrypt(text);
}

Json Encryptor::EncryptJson(const Json& payload) {
    const Json inner{
        {"data", JsonText(payload)}, {"nonce", GenerateNonce(nonceBytes)}, {"platform", AppInfo::platformName}};
    return {{"data", Encrypt(JsonText(inner))}, {"gameId", AppInfo::PackageId()}};
}

std::string Encryptor::DecryptFromServer(std::string_view encrypted) {
    const std::vector<std::string> parts = Split(encrypted, ':');
    if (parts.size() < 2) return {};
    try {
        const std::string iv = FromBase64(parts[0]);
        EngineLog::Info("iv is valid b64");
        const std::string cipher = FromBase64(parts[1]);
        EngineLog::Info("cipher is valid b64");
        return AesDecrypt(cipher, RequestKey(), iv);
    } catch (const Error& error) {
        return Failed(error);
    }
}

std::string Encryptor::EncryptString(std::string_view text) {
    return Encrypt(text);
}

std::string Encryptor::EncryptInt(int num) {
    return Encrypt(ToText(num));
}

std::string Encryptor::EncryptFloat(float num) {
    return Encrypt(ToShortestText(num));
}

std::string Encryptor::EncryptBool(bool boolean) {
    return Encrypt(ToText(boolean));
}

std::string Encryptor::DecryptString(std::string_view encrypted, std::string_view /*defaultString*/) {
    return encrypted.empty() ? std::string() : Decrypt(encrypted);
}

int Encryptor::DecryptoInt(std::string_view encrypted, int defaultNum) {
    return DecryptValue(encrypted, defaultNum, TryParseInt);
}

float Encryptor::decryptFloat(std::string_view encrypted, float defaultNum) {
    return DecryptValue(encrypted, defaultNum, TryParseFloat);
}

bool Encryptor::DecryptBool(std::string_view encrypted, bool defaultBool) {
    return DecryptValue(encrypted, defaultBool, TryParseBool);
}

bool Encryptor::CanDecrypt(std::string_view encrypted) {
    try {
        DecryptOrThrow(encrypted);
        return true;
    } catch (const Error&) {
        return false;
    }
}

void Encryptor::CheckRequestKey() {
    const std::string key = Settings::Get("rewards.request_key");
    const bool isAlphanumeric = std::ranges::all_of(key, [](char c) {
        return IsDigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
    if (key.size() != aesKeySize || !isAlphanumeric) {
        throw InvalidOperationError(
            "The setting \"rewards.request_key\" must be 32 ASCII letters and digits, the key that the server uses.");
    }
}

}  // namespace sw::TindraWeb3SDK
