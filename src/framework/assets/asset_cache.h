#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/type.h"

namespace sw::Halvex {

struct AssetMetadata {
    static void Describe(TypeBuilder<AssetMetadata>& type);
    /// With the extension that belongs to the content type, if one does.
    static AssetMetadata For(std::uint32_t version, const std::string& contentType);

    std::uint32_t fileVersion = 0;
    std::string mimeType;
    /// With its dot.
    std::string fileExtension;
};

/// `folder / name`. Throws `ArgumentError` unless that lies inside the folder: names come from a remote patch.
std::filesystem::path PathInside(const std::filesystem::path& folder, const std::string& name);

/// One place in the download cache. The metadata lies at its path plus ".meta", and the file at its path plus the
/// extension that the metadata names.
class CachedFile {
public:
    using Path = std::filesystem::path;
    static constexpr const char* resourcesFolder = "AssetBundles";
    static constexpr const char* temporaryFolder = "Temp";

    /// Throws `ArgumentError` for a name that leaves the folder.
    CachedFile(const char* folder, const std::string& name);
    /// Throws `FormatError` for no address.
    static CachedFile ForUrl(const std::string& url);
    static std::vector<CachedFile> All(const char* folder);

    /// Without an extension. Downloads go here.
    const Path& BasePath() const { return path; }
    /// Whether the file exists or not.
    Path FilePath() const;
    /// Empty unless both the file and its metadata are there.
    std::optional<std::uint32_t> Version() const;

    /// Takes in what was downloaded to `BasePath`, in place of any older version. Returns an `AssetsRequestStatusCode`.
    int Store(const AssetMetadata& metadata) const;
    void MoveTo(const CachedFile& target) const;
    /// Also removes the folders that this leaves empty.
    void Delete() const;

    /// Access times are not kept on every file system, so a use is stamped on the metadata.
    void MarkUsed() const;
    WallTime LastUse() const;

    bool operator==(const CachedFile&) const = default;

private:
    Path MetaPath() const;
    std::optional<AssetMetadata> ReadMetadata() const;

    Path root;
    Path path;
};

}  // namespace sw::Halvex
