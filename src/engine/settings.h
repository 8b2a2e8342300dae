#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sw {

/// The hosts, ids and keys that differ between installations. Any thread may use it.
///
/// The file has one `key = value` per line; lines that begin with `#` or `;` are comments. A value may refer to another
/// as `${key}`, which is looked up on every read, so that addresses follow a port that is chosen at run time.
class Settings {
public:
    /// Reads the packaged settings.ini.
    static void Load();
    /// Replaces what an earlier file gave. Throws `IoError`, or `FormatError` with file and line.
    static void Load(const std::filesystem::path& file);

    /// Holds over the file's value, whenever that is loaded.
    static void Set(std::string_view key, std::string_view value);
    /// `Set` from the command line's "KEY=VALUE".
    static void Override(std::string_view assignment);

    /// In alphabetical order.
    static std::vector<std::string> KeysStartingWith(std::string_view prefix);
    static std::optional<std::string> Find(std::string_view key);
    /// These throw an error that names the key when it is missing or its value has another form.
    static std::string Get(std::string_view key);
    static int GetInt(std::string_view key);
    static double GetDouble(std::string_view key);
    /// "true" or "false".
    static bool GetBool(std::string_view key);

    /// Replaces each `${key}`. Never give it text from outside: some settings are secrets. Throws `FormatError`.
    static std::string Expand(std::string text);
};

}  // namespace sw
