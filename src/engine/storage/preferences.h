#pragma once

#include <string>
#include <string_view>

namespace sw {

/// The key-value store that survives restarts. Reads come from memory, and all writes of a frame are stored as one
/// transaction, so a kill at any moment leaves the state of some frame's end. Any thread may use it.
///
/// A key holds one value of one type; reading it as another type gives the fallback.
class Preferences {
public:
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0);
    static bool HasKey(std::string_view key);

    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    /// Makes this frame's transaction wait for the disk, so that it also survives a power cut; without it, that takes a
    /// few seconds. Nothing is written before the frame's end, since that would store half a frame.
    static void Save();

    /// Loads the store of `Folders::Data()`; until then values live in memory only. A damaged file is reported and set
    /// aside. Throws `IoError` when the file cannot be opened or another instance has it open.
    static void Open();
    /// Ends a frame's transaction. A failed write is reported once and tried again by each later call.
    static void Commit();
    /// Commits and waits for the disk. For pausing and quitting, between frames.
    static void Flush();
    /// Flushes, lets go of the file and forgets the values.
    static void Close();
};

}  // namespace sw
