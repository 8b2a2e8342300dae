#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/ref.h"
#include "base/simple_priority_queue.h"
#include "cross_promo/service/ad_data.h"

namespace sw::Halvex {
struct IAssetFileDownloadRequest;
}

namespace sw::Halvex::CrossPromo {

/// One distinct creative, however many ads wait for it.
struct CrossPromoAssetRequest {
    std::string remoteUrl;
    /// Empty until the download has succeeded.
    std::string localUrl;
    bool isContent = false;
    /// Set when it leaves the queue, and never cleared: a failed creative is not tried again.
    bool isBeingDownloaded = false;
    std::vector<AdDataPtr> elements;
};
using AssetRequestPtr = std::shared_ptr<CrossPromoAssetRequest>;

/// Downloads the creatives of the queued ads, the smallest key first and a few at a time, through the assets service,
/// and writes each file's path into the assets of the ads that wait for it.
class AssetsDownloadManager : public Tracked {
public:
    /// `priority`: lower is sooner.
    void QueueAssetDownload(const std::string& remoteUrl, bool isContent, AdDataPtr element, std::int32_t priority);
    /// Drops what waits; running downloads finish and still fill their ads.
    void StopAllDownloads();
    /// Waiting in the queue.
    bool IsQueued(const std::string& assetUrl) const;

    std::int32_t MaximumActiveDownloads() const { return maximumActiveDownloads; }
    void SetMaximumActiveDownloads(std::int32_t value) { maximumActiveDownloads = value; }
    std::int32_t ActiveDownloads() const { return activeDownloads; }

private:
    void ProcessQueue();
    void OnDownloaded(const IAssetFileDownloadRequest& request);
    void OnDownloadFailed(const IAssetFileDownloadRequest& request);
    static void WritePath(const AdData& ad, const std::string& remoteUrl, const std::string& localUrl);

    mutable std::recursive_mutex requestLock;
    std::map<std::string, AssetRequestPtr> requests;
    SimplePriorityQueue<AssetRequestPtr> queue;
    std::int32_t activeDownloads = 0;
    std::int32_t maximumActiveDownloads = 3;
};

}  // namespace sw::Halvex::CrossPromo
