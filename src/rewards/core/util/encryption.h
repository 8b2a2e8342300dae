#pragma once

#include <string>
#include <string_view>

namespace sw::TindraWeb3SDK {

/// Preferences for secrets: each is stored under the SHA-256 of its name, as a token of `Encryptor`.
class Encryption {
public:
    static bool HasKey(std::string_view key);
    /// Whether an entry is stored under `key` that cannot be decrypted: damaged, or written with another key.
    static bool IsUnreadable(std::string_view key);
    /// Keeps a copy of an unreadable entry, as it is, under its digest name followed by ".unreadable-N", so that
    /// writing the entry again loses nothing. Gives false when there was nothing to keep.
    static bool SetAside(std::string_view key);

    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetBool(std::string_view key, bool value);

    /// An entry that cannot be decrypted gives the empty text, not the default.
    static std::string GetString(std::string_view key, std::string_view defaultText = {});
    static int GetInt(std::string_view key, int defaultNum = 0);
    static float GetFloat(std::string_view key, float defaultNum = 0);
    static bool GetBool(std::string_view key, bool defaultBool = false);

    /// The key in `Preferences`.
    static std::string HashString(std::string_view text);
};

}  // namespace sw::TindraWeb3SDK
