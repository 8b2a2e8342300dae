#pragma once

#include <string>
#include <string_view>

#include "base/json.h"

namespace sw::TindraWeb3SDK {

/// Turns text into a token that only a holder of the setting "rewards.request_key" can read: the Base64 of a random
/// vector followed by the AES-256-CBC cipher text. The server and stored entries rely on this form.
///
/// Encrypting throws when there is no key. Decrypting never throws: a failure is logged and reads as the empty text.
class Encryptor {
public:
    /// For request payloads.
    static std::string Encrypt_2(std::string_view text);
    /// {"data": token of the payload with a nonce, "gameId": ...}
    static Json EncryptJson(const Json& payload);
    /// Of the server's form, "vector:cipher text", each in Base64.
    static std::string DecryptFromServer(std::string_view encrypted);

    static std::string EncryptString(std::string_view text);
    static std::string EncryptInt(int num);
    static std::string EncryptFloat(float num);
    static std::string EncryptBool(bool boolean);

    /// A token that cannot be read gives the empty text, not the default.
    static std::string DecryptString(std::string_view encrypted, std::string_view defaultString = {});
    /// These give zero for the empty text, and the default for a token that does not hold such a value.
    static int DecryptoInt(std::string_view encrypted, int defaultNum);
    static float decryptFloat(std::string_view encrypted, float defaultNum);
    static bool DecryptBool(std::string_view encrypted, bool defaultBool);
    /// Whether the token decrypts with the key. Logs nothing.
    static bool CanDecrypt(std::string_view encrypted);
    /// Throws `InvalidOperationError`, naming the setting, unless "rewards.request_key" is 32 ASCII letters and
    /// digits. A start with another key could read none of the stored tokens.
    static void CheckRequestKey();
};

}  // namespace sw::TindraWeb3SDK
