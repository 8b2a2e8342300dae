#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace sw::Halvex {

enum class TargetDirectory { Global, DataPath, PersistentDataPath, Cache, StreamingAssets };

/// Facts of the running application that any thread may read.
struct Application {
    static constexpr bool applicationIsPlaying = true;
    static constexpr bool isDevelopmentBuild = false;
    static constexpr bool isBatchMode = false;

    /// Where it is installed.
    static std::filesystem::path DataPath();
    static std::filesystem::path PersistentDataPath();
    static std::filesystem::path TemporaryCachePath();
    /// Read-only files that are packaged as they are.
    static std::filesystem::path StreamingAssetsPath();
};

/// Files by logical folder. Reading, deleting and moving swallow a missing file, a denied access and a full disk, and
/// throw `IoError` for anything else. Changing `StreamingAssets` is refused with an error line.
class FileUtility {
public:
    using Path = std::filesystem::path;
    static constexpr std::string_view fileProtocol = "file://";
    static constexpr std::string_view directorySeparatorString = "/";

    static Path GetGlobalPathToFile(const Path& relativePath, TargetDirectory directory);
    static bool FileExists(const Path& relativePath, TargetDirectory directory);
    static bool DirectoryExists(const Path& relativePath, TargetDirectory directory);

    /// Without a byte-order mark.
    static std::optional<std::string> ReadTextFile(const Path& relativePath, TargetDirectory directory);
    static std::optional<std::string> ReadBinaryFile(const Path& relativePath, TargetDirectory directory);

    /// These replace the file whole or not at all, and throw `IoError` for every failure.
    static void WriteTextFile(const Path& relativePath, std::string_view text, TargetDirectory directory);
    static void WriteBinaryFile(const Path& relativePath, std::string_view bytes, TargetDirectory directory);
    /// These write on another thread and call back on the main one. A failure is logged.
    using WriteCallback = std::function<void(bool succeeded)>;
    static void WriteTextFileAsync(Path relativePath, std::string text, TargetDirectory directory, WriteCallback done);
    static void WriteBinaryFileAsync(Path relativePath, std::string bytes, TargetDirectory directory,
                                     WriteCallback done);

    static void DeleteFile(const Path& relativePath, TargetDirectory directory);
    /// Never replaces a file.
    static void MoveFile(const Path& oldRelativePath, const Path& newRelativePath, TargetDirectory directory);
    static void CreateDirectory(const Path& relativePath, TargetDirectory directory);
    /// With all that it holds.
    static void DeleteDirectory(const Path& relativePath, TargetDirectory directory);

    static std::string CombinePath(std::initializer_list<std::string_view> parts);
    static std::string FixPathFileProtocol(std::string_view filePath);
    static std::string WithoutByteOrderMark(std::string text);
};

}  // namespace sw::Halvex
