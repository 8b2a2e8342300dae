/*
 * Turns a logical folder and a relative path into a real path and reads, writes, moves or deletes
 * there. Changes first pass MayWrite or MayModify, which refuse StreamingAssets with a logged
 * error. Text and binary writes, direct or threaded, all end in the local Write, while deleting,
 * moving and creating folders collect an error code and leave ThrowIfUnusual to decide whether it
 * matters.
 */
#include "framework/utility/file_utility.h"

#include <system_error>
#include <thread>

#include <unistd.h>

#include "base/error.h"
#include "base/files.h"
#include "base/main_loop.h"
#include "engine/storage/folders.h"
#include "framework/logging/log.h"

namespace sw::Halvex {
namespace {

namespace fs = std::filesystem;

bool MayWrite(TargetDirectory directory) {
    if (directory == TargetDirectory::StreamingAssets) Log::Error("You can't write to Streaming assets in runtime!");
    return directory != TargetDirectory::StreamingAssets;
}

bool MayModify(TargetDirectory directory) {
    if (directory == TargetDirectory::StreamingAssets) Log::Error("You can't modify Streaming Assets in runtime!");
    return directory != TargetDirectory::StreamingAssets;
}

// Returns silently on success and for the six listed conditions, so a caller is not told that,
// say, a busy file was left in place. Other errors become an IoError.
void ThrowIfUnusual(std::error_code error, const fs::path& path) {
    using enum std::errc;
    for (const std::errc usual : {no_such_file_or_directory, permission_denied, operation_not_permitted,
                                  not_enough_memory, device_or_resource_busy, no_space_on_device}) {
        if (error == usual) return;
    }
    if (error) throw IoError(Format("Cannot change \"{0}\": {1}.", path, error.message()));
}

// False means that the write was refused before the disk was touched; a failure during the write
// itself arrives as an exception.
bool Write(const fs::path& relativePath, std::string_view bytes, TargetDirectory directory) {
    if (!MayWrite(directory)) return false;
    const fs::path path = FileUtility::GetGlobalPathToFile(relativePath, directory);
    // A path that is empty or only a root, such as "/", names no file and is refused; "/a.txt" has
    // the relative part "a.txt" and goes on.
    if (!path.has_relative_path()) {
        Log::ErrorFormat("Can't get parent directory of target path {0}", path);
        return false;
    }
    WriteFileAtomically(path, bytes);
    return true;
}

}  // namespace

fs::path Application::DataPath() {
    return Folders::Packaged();
}

fs::path Application::PersistentDataPath() {
    return Folders::Persistent();
}

fs::path Application::TemporaryCachePath() {
    return Folders::Cache();
}

fs::path Application::StreamingAssetsPath() {
    return Folders::Packaged() / "StreamingAssets";
}

// Global returns the path unchanged, so a relative one depends on the process's current directory.
// In the other folders the path operator lets an absolute right side replace the left: "/x.txt"
// stays "/x.txt" whatever the folder.
fs::path FileUtility::GetGlobalPathToFile(const Path& relativePath, TargetDirectory directory) {
    switch (directory) {
        case TargetDirectory::Global: return relativePath;
        case TargetDirectory::DataPath: return Application::DataPath() / relativePath;
        case TargetDirectory::PersistentDataPath: return Application::PersistentDataPath() / relativePath;
        case TargetDirectory::Cache: return Application::TemporaryCachePath() / relativePath;
        case TargetDirectory::StreamingAssets: return Application::StreamingAssetsPath() / relativePath;
    }
    // Reached only by a value outside the enum, since each named folder returns above.
    throw ArgumentError("targetDirectory");
}

bool FileUtility::FileExists(const Path& relativePath, TargetDirectory directory) {
    // Taking the error code selects the overload that does not throw; a path that cannot be
    // examined counts as no file.
    std::error_code unreachable;
    return fs::is_regular_file(GetGlobalPathToFile(relativePath, directory), unreachable);
}

bool FileUtility::DirectoryExists(const Path& relativePath, TargetDirectory directory) {
    std::error_code unreachable;
    return fs::is_directory(GetGlobalPathToFile(relativePath, directory), unreachable);
}

std::optional<std::string> FileUtility::ReadTextFile(const Path& relativePath, TargetDirectory directory) {
    // The mark is removed only when there is text; a missing result passes through as it is.
    return ReadBinaryFile(relativePath, directory).transform(&WithoutByteOrderMark);
}

std::optional<std::string> FileUtility::ReadBinaryFile(const Path& relativePath, TargetDirectory directory) {
    const Path path = GetGlobalPathToFile(relativePath, directory);
    // Missing files, folders and unreadable files end here with no value, so ReadFile is left with
    // the rarer failures.
    if (!FileExists(relativePath, directory) || access(path.c_str(), R_OK) != 0) return std::nullopt;
    return ReadFile(path);
}

void FileUtility::WriteTextFile(const Path& relativePath, std::string_view text, TargetDirectory directory) {
    WriteBinaryFile(relativePath, text, directory);
}

void FileUtility::WriteBinaryFile(const Path& relativePath, std::string_view bytes, TargetDirectory directory) {
    // The result is dropped, so a refused write shows only in the log.
    Write(relativePath, bytes, directory);
}

void FileUtility::WriteTextFileAsync(Path relativePath, std::string text, TargetDirectory directory,
                                     WriteCallback done) {
    WriteBinaryFileAsync(std::move(relativePath), std::move(text), directory, std::move(done));
}

void FileUtility::WriteBinaryFileAsync(Path relativePath, std::string bytes, TargetDirectory directory,
                                       WriteCallback done) {
    Log::IsCreated();  // The logger must be created on this thread.
    // The detached thread can outlive this call, so it owns its path, bytes and callback. The flag
    // starts false and stays so if Write throws, and the callback then receives false. Threads
    // have no order among themselves: two writes to one path may finish either way round.
    std::thread([path = std::move(relativePath), bytes = std::move(bytes), directory, done = std::move(done)] mutable {
        bool succeeded = false;
        Guarded([&] { succeeded = Write(path, bytes, directory); });
        if (done) MainLoop::Post(std::bind_front(std::move(done), succeeded));
    }).detach();
}

void FileUtility::DeleteFile(const Path& relativePath, TargetDirectory directory) {
    // The folder is checked first, so a refusal is logged even when the file does not exist.
    if (!MayModify(directory) || !FileExists(relativePath, directory)) return;
    std::error_code error;
    fs::remove(GetGlobalPathToFile(relativePath, directory), error);
    ThrowIfUnusual(error, relativePath);
}

void FileUtility::MoveFile(const Path& oldRelativePath, const Path& newRelativePath, TargetDirectory directory) {
    if (!MayModify(directory) || !FileExists(oldRelativePath, directory)) return;
    // The rename below would replace an existing file without complaint, so an occupied target has
    // to be caught here.
    if (FileExists(newRelativePath, directory)) return Log::Error("Cannot move file to the occupied path.");
    // Renaming does not create folders, so the target's is made first. A bare name like "a.txt"
    // has no parent and skips this.
    if (newRelativePath.has_parent_path()) CreateDirectory(newRelativePath.parent_path(), directory);
    std::error_code error;
    fs::rename(GetGlobalPathToFile(oldRelativePath, directory), GetGlobalPathToFile(newRelativePath, directory), error);
    ThrowIfUnusual(error, oldRelativePath);
}

void FileUtility::CreateDirectory(const Path& relativePath, TargetDirectory directory) {
    if (!MayModify(directory)) return;
    std::error_code error;
    // Creates missing parents too, and an existing folder is no error.
    fs::create_directories(GetGlobalPathToFile(relativePath, directory), error);
    ThrowIfUnusual(error, relativePath);
}

void FileUtility::DeleteDirectory(const Path& relativePath, TargetDirectory directory) {
    // A path that names a regular file is left alone, because it is no directory.
    if (!MayModify(directory) || !DirectoryExists(relativePath, directory)) return;
    std::error_code error;
    fs::remove_all(GetGlobalPathToFile(relativePath, directory), error);
    ThrowIfUnusual(error, relativePath);
}

// Puts a separator between two parts unless the left one already ends with it: "a/", "b" and "c"
// give "a/b/c". A leading separator of the right part is not removed.
std::string FileUtility::CombinePath(std::initializer_list<std::string_view> parts) {
    std::string path;
    std::string_view separator;
    for (const std::string_view part : parts) {
        path += separator;
        path += part;
        separator = part.ends_with(directorySeparatorString) ? "" : directorySeparatorString;
    }
    return path;
}

// A path that already names a protocol is returned as it is. The file protocol ends with a slash,
// so no separator is added and "/data/a" ends up with three slashes after the colon.
std::string FileUtility::FixPathFileProtocol(std::string_view filePath) {
    return filePath.contains("://") ? std::string(filePath) : CombinePath({fileProtocol, filePath});
}

std::string FileUtility::WithoutByteOrderMark(std::string text) {
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    if (text.starts_with(mark)) text.erase(0, mark.size());
    return text;
}

}  // namespace sw::Halvex
