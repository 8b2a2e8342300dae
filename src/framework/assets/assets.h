#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/assets/asset_request.h"
#include "framework/core/service.h"

namespace sw::Halvex {

/// A configured resource: `"logo"`, or `{"logo", "hd"}`. Without a variant, it is the resource's first one that is
/// among the default variants.
struct ResourceId {
    ResourceId(const char* itsResource) : resource(itsResource) {}
    ResourceId(std::string itsResource) : resource(std::move(itsResource)) {}
    ResourceId(std::string itsResource, std::string itsVariant)
        : resource(std::move(itsResource)), variant(std::move(itsVariant)) {}

    std::string resource;
    std::optional<std::string> variant;
};

/// Files that are not built in: taken from the packaged ones, the cache or a server. "Temporary" ones go by address
/// and expire when unused.
///
/// An unknown resource or variant, a name that leaves the cache and a missing server address throw `ArgumentError`;
/// every other failure ends the request. Callbacks may be empty, and may run before the call returns.
class IAssetsService : public virtual ICoreService {
public:
    using Progress = std::function<void(float)>;
    using Downloaded = std::function<void(const IAssetFileDownloadRequest&)>;
    using TextureCallback = std::function<void(TextureRequest&)>;
    using BundleCallback = std::function<void(BundleRequest&)>;

    static void Describe(TypeBuilder<IAssetsService>& type);

    virtual void AddDefaultVariant(std::string variantIdentifier) = 0;
    virtual const std::vector<std::string>& GetDefaultVariants() const = 0;

    bool IsDownloadingResource(const ResourceId& id) const { return GetCurrentDownloadRequest(id) != nullptr; }
    virtual std::shared_ptr<AssetRequest> GetCurrentDownloadRequest(const ResourceId& id) const = 0;
    virtual void CancelDownload(const ResourceId& id) = 0;
    virtual bool IsResourceUpToDate(const ResourceId& id) const = 0;
    virtual void DeleteCachedResource(const ResourceId& id) = 0;
    /// Whether the file exists or not.
    virtual std::filesystem::path GetCachedResourcePath(const ResourceId& id) const = 0;
    /// Brings the cache up to date, and loads nothing.
    virtual std::shared_ptr<AssetRequest> DownloadResource(const ResourceId& id, Progress progressChangedTo = {},
                                                           Downloaded succeeded = {}, Downloaded failed = {}) = 0;

    virtual bool IsTemporaryResourceUpToDate(const std::string& url, std::uint32_t resourceVersion) const = 0;
    /// This and the next throw `FormatError` for what is no address.
    virtual void DeleteTemporaryResource(const std::string& url) = 0;
    virtual std::filesystem::path GetCachedTemporaryResourcePath(const std::string& url) const = 0;
    virtual std::shared_ptr<AssetRequest> DownloadTemporaryResource(const std::string& url,
                                                                    std::uint32_t resourceVersion,
                                                                    Progress progressChangedTo = {},
                                                                    Downloaded succeeded = {},
                                                                    Downloaded failed = {}) = 0;

    virtual std::shared_ptr<TextureRequest> LoadTexture(const ResourceId& id, TextureCallback ended = {},
                                                        TextureCallback progressUpdated = {}) = 0;
    virtual std::shared_ptr<TextureRequest> LoadTemporaryTexture(const std::string& url, std::uint32_t resourceVersion,
                                                                 TextureLoadArgs args = {}, TextureCallback ended = {},
                                                                 TextureCallback progressUpdated = {}) = 0;

    virtual std::shared_ptr<BundleRequest> LoadBundle(const ResourceId& id, BundleCallback ended = {},
                                                      BundleCallback progressUpdated = {}) = 0;
    virtual std::shared_ptr<BundleRequest> LoadTemporaryBundle(const std::string& url, std::uint32_t resourceVersion,
                                                               BundleCallback ended = {},
                                                               BundleCallback progressUpdated = {}) = 0;
    bool IsBundleUpToDate(const ResourceId& id) const { return IsResourceUpToDate(id); }
    void DeleteCachedBundle(const ResourceId& id) { DeleteCachedResource(id); }
    std::shared_ptr<AssetRequest> DownloadBundle(const ResourceId& id, Progress progressChangedTo = {},
                                                 Downloaded succeeded = {}, Downloaded failed = {}) {
        return DownloadResource(id, std::move(progressChangedTo), std::move(succeeded), std::move(failed));
    }
};

}  // namespace sw::Halvex
