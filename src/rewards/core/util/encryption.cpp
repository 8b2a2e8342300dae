#include "rewards/core/util/encryption.h"

#include <mutex>
#include <set>

#include "base/crypto.h"
#include "base/format.h"
#include "engine/log/engine_log.h"
#include "engine/storage/preferences.h"
#include "rewards/core/util/encryptor.h"

namespace sw::TindraWeb3SDK {
namespace {

// A damaged entry counts as absent. It is told once, by its name, which is no secret, and kept until it is written.
template <class Value, class Fallback>
Value Read(std::string_view key, Fallback fallback, Value (*decrypt)(std::string_view, Fallback)) {
    const std::string token = Preferences::GetString(Encryption::HashString(key));
    if (token.empty()) return Value(fallback);
    if (!Encryptor::CanDecrypt(token)) {
        static std::mutex mutex;
        static std::set<std::string, std::less<>> told;
        const std::scoped_lock lock(mutex);
        if (told.emplace(key).second) EngineLog::Exception(Format("The stored value \"{0}\" cannot be read.", key));
        return Value(fallback);
    }
    return decrypt(token, fallback);
}

}  // namespace

std::string Encryption::HashString(std::string_view text) {
    return ToHex(Sha256(text));
}

bool Encryption::HasKey(std::string_view key) {
    return Preferences::HasKey(HashString(key));
}

bool Encryption::IsUnreadable(std::string_view key) {
    const std::string token = Preferences::GetString(HashString(key));
    return !token.empty() && !Encryptor::CanDecrypt(token);
}

bool Encryption::SetAside(std::string_view key) {
    if (!IsUnreadable(key)) return false;
    const std::string name = HashString(key);
    const std::string token = Preferences::GetString(name);
    for (int n = 1;; ++n) {
        const std::string aside = Format("{0}.unreadable-{1}", name, n);
        if (!Preferences::HasKey(aside)) {
            Preferences::SetString(aside, token);
            return true;
        }
        if (Preferences::GetString(aside) == token) return true;
    }
}

void Encryption::SetString(std::string_view key, std::string_view value) {
    Preferences::SetString(HashString(key), Encryptor::EncryptString(value));
}

void Encryption::SetInt(std::string_view key, int value) {
    Preferences::SetString(HashString(key), Encryptor::EncryptInt(value));
}

void Encryption::SetFloat(std::string_view key, float value) {
    Preferences::SetString(HashString(key), Encryptor::EncryptFloat(value));
}

void Encryption::SetBool(std::string_view key, bool value) {
    Preferences::SetString(HashString(key), Encryptor::EncryptBool(value));
}

std::string Encryption::GetString(std::string_view key, std::string_view defaultText) {
    return Read(key, defaultText, Encryptor::DecryptString);
}

int Encryption::GetInt(std::string_view key, int defaultNum) {
    return Read(key, defaultNum, Encryptor::DecryptoInt);
}

float Encryption::GetFloat(std::string_view key, float defaultNum) {
    return Read(key, defaultNum, Encryptor::decryptFloat);
}

bool Encryption::GetBool(std::string_view key, bool defaultBool) {
    return Read(key, defaultBool, Encryptor::DecryptBool);
}

}  // namespace sw::TindraWeb3SDK
