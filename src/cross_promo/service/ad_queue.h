#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "cross_promo/service/ad_data.h"

namespace sw::Halvex::CrossPromo {

/// The ads of one placement, in arrival order, with the rotation that decides which one is shown next. It only grows.
class AdQueue {
public:
    explicit AdQueue(std::string itsPlacementId) : placementId(std::move(itsPlacementId)) {}

    int Size() const;
    const std::string& PlacementId() const { return placementId; }
    /// Rotates the current ad to its next content, moves on to the next ad and downloads ahead.
    void Advance();
    /// Queues the downloads of the first `adsDownloadedInAdvance` ads, in rotation order, that are not ready.
    void StartDownloadingAssets(std::int32_t adsDownloadedInAdvance);
    bool IsNextAdAvailable(bool requireHostContent, bool requireAssetContent);
    /// Queues the missing creatives of the next ad, in rotation order, that is not ready.
    void QueueNextAdForDownload();
    /// Null when none is ready. A ready ad is returned again until `Advance`.
    AdDataPtr GetNextReadyQueueElement(bool requireHostContent, bool requireAssetContent);

    /// Appends without the lock: only the main loop adds ads.
    void Add(AdDataPtr ad) { queue.push_back(std::move(ad)); }
    const std::vector<AdDataPtr>& Ads() const { return queue; }
    std::int32_t CurrentAdIndex() const { return currentAdIndex; }

private:
    /// Of ads in rotation order from `currentAdIndex` that need a download; returns how many got one queued.
    int QueueAdsForDownload(int count);
    bool IsReady(std::size_t index, bool requireHostContent, bool requireAssetContent, bool recordFailure);
    void StepIndex();

    std::string placementId;
    std::vector<AdDataPtr> queue;
    std::int32_t currentAdIndex = 0;
    std::vector<std::int32_t> notReadyElements;
    mutable std::recursive_mutex queueLock;
    bool isAnyAdReady = false;
};

}  // namespace sw::Halvex::CrossPromo
