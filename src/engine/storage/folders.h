#pragma once

#include <filesystem>
#include <optional>

namespace sw {

/// Where the application keeps its files. All paths are absolute.
class Folders {
public:
    /// Chooses and creates the writable folders: all inside `dataFolder`, or without one in the user's XDG folders.
    /// Throws `IoError` when one cannot be written. Call before any other thread runs.
    static void Use(const std::optional<std::filesystem::path>& dataFolder = std::nullopt);

    /// Holds the preferences, the log and the persistent folder. Like the next two, it throws before `Use`, so that
    /// nothing reaches a player's files by accident.
    static const std::filesystem::path& Data();
    /// For the product's own files. Emptying it leaves the preferences alone.
    static const std::filesystem::path& Persistent();
    static const std::filesystem::path& Cache();

    /// The read-only "assets" beside the executable.
    static const std::filesystem::path& Packaged();
};

}  // namespace sw
