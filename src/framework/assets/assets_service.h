#pragma once

#include <map>

#include "framework/assets/asset_cache.h"
#include "framework/assets/assets.h"
#include "framework/assets/assets_config.h"

namespace sw::Halvex {

class AssetsService final : public CoreService, public IAssetsService {
public:
    static void Describe(TypeBuilder<AssetsService>& type);

    void AddDefaultVariant(std::string variantIdentifier) override;
    const std::vector<std::string>& GetDefaultVariants() const override { return defaultVariants; }

    std::shared_ptr<AssetRequest> GetCurrentDownloadRequest(const ResourceId& id) const override;
    void CancelDownload(const ResourceId& id) override;
    bool IsResourceUpToDate(const ResourceId& id) const override;
    void DeleteCachedResource(const ResourceId& id) override;
    std::filesystem::path GetCachedResourcePath(const ResourceId& id) const override;
    std::shared_ptr<AssetRequest> DownloadResource(const ResourceId& id, Progress progressChangedTo,
                                                   Downloaded succeeded, Downloaded failed) override;

    bool IsTemporaryResourceUpToDate(const std::string& url, std::uint32_t resourceVersion) const override;
    void DeleteTemporaryResource(const std::string& url) override;
    std::filesystem::path GetCachedTemporaryResourcePath(const std::string& url) const override;
    std::shared_ptr<AssetRequest> DownloadTemporaryResource(const std::string& url, std::uint32_t resourceVersion,
                                                            Progress progressChangedTo, Downloaded succeeded,
                                                            Downloaded failed) override;

    std::shared_ptr<TextureRequest> LoadTexture(const ResourceId& id, TextureCallback ended,
                                                TextureCallback progressUpdated) override;
    std::shared_ptr<TextureRequest> LoadTemporaryTexture(const std::string& url, std::uint32_t resourceVersion,
                                                         TextureLoadArgs args, TextureCallback ended,
                                                         TextureCallback progressUpdated) override;
    std::shared_ptr<BundleRequest> LoadBundle(const ResourceId& id, BundleCallback ended,
                                              BundleCallback progressUpdated) override;
    std::shared_ptr<BundleRequest> LoadTemporaryBundle(const std::string& url, std::uint32_t resourceVersion,
                                                       BundleCallback ended, BundleCallback progressUpdated) override;

private:
    using Request = std::shared_ptr<AssetRequest>;

    void OnInitialize() override;
    void OnDeinitialize() override;
    void ClearCache() const;

    const AssetsResourceVariant& GetVariant(const ResourceId& id) const;
    CachedFile CacheOf(const ResourceId& id) const;
    std::string UrlOf(const AssetsResourceVariant& variant) const;
    Request RunningDownload(const CachedFile& file) const;

    void Fetch(const Request& request, const ResourceId& id);
    void FetchTemporary(const Request& request, const std::string& url, std::uint32_t version);
    void Download(const Request& request, const CachedFile& file, std::uint32_t version);
    void OnDownloaded(const Request& request, const CachedFile& file, std::uint32_t version);
    void Deliver(const Request& request, std::filesystem::path file);
    Task<> Load(Request request);

    /// A default one until the start.
    std::shared_ptr<AssetsConfigNode> configNode = std::make_shared<AssetsConfigNode>();
    std::vector<std::string> defaultVariants;
    /// The latest request for each place in the cache. One that no longer downloads counts as none.
    std::map<std::filesystem::path, std::weak_ptr<AssetRequest>> downloads;
};

}  // namespace sw::Halvex
