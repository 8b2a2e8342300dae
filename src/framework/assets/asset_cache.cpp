/*
 * Keeps downloaded files below the persistent data path, each beside a JSON metadata file that
 * holds its version and extension. A `CachedFile` holds only paths and reads the metadata from
 * disk whenever it is needed. A download arrives at the base path without an extension; `Store`
 * renames it and then writes the metadata, after which `Version` can report it. The write time of
 * the metadata file doubles as the time of last use.
 */
#include "framework/assets/asset_cache.h"

#include <algorithm>

#include "base/files.h"
#include "framework/assets/asset_request.h"
#include "framework/json/json.h"
#include "framework/logging/log.h"
#include "framework/utility/cryptography_utility.h"

namespace sw::Halvex {
namespace {

namespace fs = std::filesystem;

constexpr const char* metaExtension = ".meta";
constexpr std::size_t urlHashDigits = 16;
constexpr std::pair<std::string_view, std::string_view> extensions[] = {{"video/mp4", ".mp4"}, {"text/html", ".html"},
                                                                        {"image/png", ".png"}, {"image/gif", ".gif"},
                                                                        {"image/jpg", ".jpg"}, {"image/jpeg", ".jpg"}};

bool IsFile(const fs::path& path) {
    return FileUtility::FileExists(path, TargetDirectory::Global);
}

// A file that is not there is no failure. Other failures are only logged, so callers carry on.
void Remove(const fs::path& path) {
    std::error_code error;
    if (IsFile(path)) fs::remove(path, error);
    if (!error) return;
    Log::WarningFormat(
        "Error while deleting file '{0}', because of IO Exception: {1} {2} Please report if this issue persists.", path,
        error.value(), error.message());
}

}  // namespace

void AssetMetadata::Describe(TypeBuilder<AssetMetadata>& type) {
    type.Field("fileVersion", &AssetMetadata::fileVersion);
    type.Field("mimeType", &AssetMetadata::mimeType);
    type.Field("fileExtension", &AssetMetadata::fileExtension);
}

// The whole content type has to match. One that is not in the table gets no extension, and its
// file then stays at the base path itself.
AssetMetadata AssetMetadata::For(std::uint32_t version, const std::string& contentType) {
    const auto known = std::ranges::find_if(extensions, [&](const auto& entry) { return entry.first == contentType; });
    return {version, contentType, std::string(known != std::end(extensions) ? known->second : "")};
}

// Normalizing first leaves ".." only at the front: "a/../b" becomes "b" and passes, while
// "a/../../b" becomes "../b" and is refused. An empty name fails `has_filename`, before `begin` is
// dereferenced.
fs::path PathInside(const fs::path& folder, const std::string& name) {
    const fs::path relative = fs::path(name).lexically_normal();
    if (name.contains('\0') || relative.is_absolute() || !relative.has_filename() || relative == "." ||
        *relative.begin() == "..") {
        throw ArgumentError(Format("\"{0}\" is not the name of a file inside {1}.", name, folder.filename()));
    }
    return folder / relative;
}

// `path` is built from `root`, so `root` has to stay declared first.
CachedFile::CachedFile(const char* folder, const std::string& name)
    : root(Application::PersistentDataPath() / folder), path(PathInside(root, name)) {}

CachedFile CachedFile::ForUrl(const std::string& url) {
    // Sixteen hex digits are 64 bits. A longer prefix could make `stoull` throw
    // `std::out_of_range`.
    const std::string hash = CryptographyUtility::MD5(url).substr(0, urlHashDigits);
    const fs::path name = FileDownloadRequest::FileNameOf(url);
    return {temporaryFolder, Format("{0}_{1}", name.stem(), std::stoull(hash, nullptr, 16))};
}

std::vector<CachedFile> CachedFile::All(const char* folder) {
    const fs::path root = Application::PersistentDataPath() / folder;
    std::vector<CachedFile> files;
    std::error_code error;
    // Entries are found by their metadata, so a download that was never stored is not listed. A
    // missing folder gives an empty list.
    for (fs::recursive_directory_iterator entry(root, error), end; entry != end; entry.increment(error)) {
        const fs::path& file = entry->path();
        // "..meta" and "...meta" would yield the names "." and "..", for which the constructor
        // throws.
        if (file.extension() != metaExtension || file.stem() == "." || file.stem() == "..") continue;
        files.emplace_back(folder, file.lexically_relative(root).replace_extension());
    }
    return files;
}

fs::path CachedFile::MetaPath() const {
    // Appending keeps dots in the name: "logo.v2" becomes "logo.v2.meta", where replacing the
    // extension would lose ".v2".
    return fs::path(path) += metaExtension;
}

std::optional<AssetMetadata> CachedFile::ReadMetadata() const {
    if (!IsFile(MetaPath())) return std::nullopt;
    try {
        auto metadata = Serialization::Json::DeserializeFromString<AssetMetadata>(ReadFile(MetaPath()));
        // The extension is appended to the path, so a slash in it could lead to another folder.
        // Such metadata counts as unreadable.
        if (metadata.fileExtension.contains('/')) throw FormatError("The extension is a path");
        return metadata;
    } catch (const IoError& error) {
        Log::WarningFormat(
            "Could not read meta file due to unknown IO exception: {0} {1}. Please report if this issue persists.",
            MetaPath(), error);
    } catch (const Error& error) {
        Log::WarningFormat("Could not read meta file due to: {0}.", error);
    }
    return std::nullopt;
}

fs::path CachedFile::FilePath() const {
    return fs::path(path) += ReadMetadata().value_or(AssetMetadata()).fileExtension;
}

std::optional<std::uint32_t> CachedFile::Version() const {
    const std::optional<AssetMetadata> metadata = ReadMetadata();
    // Builds the path from the metadata just read instead of calling `FilePath`, so that the
    // version and the file come from the same read.
    if (!metadata || !IsFile(fs::path(path) += metadata->fileExtension)) return std::nullopt;
    return metadata->fileVersion;
}

int CachedFile::Store(const AssetMetadata& metadata) const {
    // Has to be read before the new metadata replaces the old. When a ".png" gives way to a
    // ".jpg", the old file is removed separately; with the same extension the rename has already
    // replaced it.
    const fs::path oldFile = FilePath();
    const fs::path file = fs::path(path) += metadata.fileExtension;
    try {
        // The metadata comes last: a kill in between must not leave old bytes under the new version.
        fs::rename(path, file);
        if (oldFile != file) Remove(oldFile);
        WriteFileAtomically(MetaPath(), Serialization::Json::SerializeToString(metadata));
        MarkUsed();
        return AssetsRequestStatusCode::success;
    } catch (const std::runtime_error& error) {
        const bool isFull = std::string_view(error.what()).contains("No space left on device");
        Log::ErrorFormat(
            isFull ? "Could not create meta file for asset '{0}' in version '{1}', because disk is full."
                   : "Could not create meta file for asset '{0}' in version '{1}'. The file might be corrupted.",
            path, metadata.fileVersion);
        // With an unchanged extension this is also the old version's file, so no new bytes stay
        // behind under the old metadata.
        Remove(file);
        return isFull ? AssetsRequestStatusCode::noSpaceOnDisk : AssetsRequestStatusCode::resourceSaveFailed;
    }
}

void CachedFile::MoveTo(const CachedFile& target) const {
    const std::optional<AssetMetadata> metadata = ReadMetadata();
    if (!metadata) return;
    // By way of the root, since the old file may stand where the new one needs a folder.
    const fs::path aside = root / ".moving";
    std::error_code error;
    fs::rename(FilePath(), aside, error);
    // Clears the metadata and the emptied folders, so that a file "a" can make way for "a/b". From
    // here on the source is gone, even if a later step fails.
    Delete();
    if (!error) fs::create_directories(target.path.parent_path(), error);
    // The file goes to the target's base path, as a download would, and `Store` does the rest.
    // That also stamps it as used now.
    if (!error) fs::rename(aside, target.path, error);
    if (!error) target.Store(*metadata);
    Remove(aside);
}

void CachedFile::Delete() const {
    // The list is complete before the first removal, so `FilePath` still finds the metadata. The
    // bare path covers a download that was never stored.
    for (const fs::path& file : {FilePath(), path, MetaPath()}) Remove(file);
    std::error_code notEmpty;
    // Climbs until a folder is not empty: for "a/b/c" it tries "a/b", then "a". The root itself
    // stays.
    for (fs::path folder = path.parent_path(); folder != root; folder = folder.parent_path()) {
        if (!fs::is_directory(folder, notEmpty) || !fs::remove(folder, notEmpty)) break;
    }
}

void CachedFile::MarkUsed() const {
    std::error_code ignored;
    fs::last_write_time(MetaPath(), std::chrono::file_clock::from_sys(Clock::Wall()), ignored);
}

// Without metadata this is the clock's epoch, so the entry looks unused for a very long time.
WallTime CachedFile::LastUse() const {
    std::error_code error;
    const fs::file_time_type time = fs::last_write_time(MetaPath(), error);
    return error ? WallTime() : std::chrono::time_point_cast<WallTime::duration>(std::chrono::file_clock::to_sys(time));
}

}  // namespace sw::Halvex
