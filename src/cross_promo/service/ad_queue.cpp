/*
 * Chooses the next ad to show for a placement and keeps creatives loading ahead of it. The search
 * first retries ads it noted earlier as still downloading, then walks in rotation order from
 * `currentAdIndex`, noting further ones and asking for downloads on the way. `Advance` moves the
 * index past the current ad. The lock is recursive because the search calls the download step
 * while holding it.
 */
#include "cross_promo/service/ad_queue.h"

#include <algorithm>

#include "cross_promo/service/assets_download_manager.h"
#include "cross_promo/service/cross_promo_service.h"
#include "framework/core/core.h"
#include "framework/logging/log.h"

namespace sw::Halvex::CrossPromo {
namespace {

// Without the service there is no one to refuse an ad, so each one counts as showable.
bool CanShow(const AdData& ad) {
    const Ref<CrossPromoService> service = Core::GetService<CrossPromoService>();
    return !service || service->CanShowAd(ad);
}

constexpr int downloadPriority = 2;

}  // namespace

int AdQueue::Size() const {
    const std::scoped_lock lock(queueLock);
    return static_cast<int>(queue.size());
}

void AdQueue::Advance() {
    if (currentAdIndex >= 0 && currentAdIndex < static_cast<std::int32_t>(queue.size())) {
        queue[static_cast<std::size_t>(currentAdIndex)]->RotateContent();
    }
    // The index is not wrapped here: after the last of three ads it is 3. `QueueAdsForDownload`
    // reads that as 0 by its modulo, and the search resets it.
    ++currentAdIndex;
    QueueNextAdForDownload();
}

void AdQueue::StartDownloadingAssets(std::int32_t adsDownloadedInAdvance) {
    Log::InfoFormat("[CP] Starting assets prewarm for placement {0}", placementId);
    // Each ad counts once: asking n times for "the next" would queue the same unready ad n times.
    QueueAdsForDownload(std::min(adsDownloadedInAdvance, static_cast<std::int32_t>(Size())));
}

bool AdQueue::IsNextAdAvailable(bool requireHostContent, bool requireAssetContent) {
    return GetNextReadyQueueElement(requireHostContent, requireAssetContent) != nullptr;
}

void AdQueue::QueueNextAdForDownload() {
    QueueAdsForDownload(1);
}

int AdQueue::QueueAdsForDownload(int count) {
    const std::scoped_lock lock(queueLock);
    const Ref<CrossPromoService> service = Core::GetService<CrossPromoService>();
    const std::size_t size = queue.size();
    int queued = 0;
    for (std::size_t i = 0; i < size && queued < count; ++i) {
        // Starts at the current ad and goes round once: with five ads and index 3 the order is 3,
        // 4, 0, 1, 2.
        const AdDataPtr ad = queue[(i + static_cast<std::size_t>(std::max(currentAdIndex, 0))) % size];
        // Skipped ads do not use up `count`, so the loop looks further until enough are queued or
        // the round is over.
        if (!CanShow(*ad) || (ad->ContentAssetReady() && ad->HostAssetReady())) continue;
        if (!service) continue;
        AssetsDownloadManager& downloads = service->AssetsDownloadManager();
        bool anyQueued = false;
        if (const AssetPtr video = ad->CurrentVideoAsset(); video && !ad->ContentAssetReady()) {
            downloads.QueueAssetDownload(video->RemoteUri, true, ad, downloadPriority);
            anyQueued = true;
        }
        if (const AssetPtr html = ad->CurrentHtmlAsset(); html && !ad->HostAssetReady()) {
            downloads.QueueAssetDownload(html->RemoteUri, false, ad, downloadPriority);
            anyQueued = true;
        }
        // An ad counts once, whether its video, its page or both were queued.
        if (anyQueued) ++queued;
    }
    return queued;
}

// Only an ad that fails for a pending download is recorded, as it can become ready by itself. One
// that lacks a required address or is refused by the service is just passed over.
bool AdQueue::IsReady(std::size_t index, bool requireHostContent, bool requireAssetContent, bool recordFailure) {
    const AdData& ad = *queue[index];
    if (requireHostContent && ad.remoteHostAssetUrl().empty()) return false;
    if (requireAssetContent && ad.remoteContentAssetUrl().empty()) return false;
    if (!CanShow(ad)) return false;
    if (ad.ContentAssetReady() && ad.HostAssetReady()) return true;
    if (recordFailure) notReadyElements.push_back(static_cast<std::int32_t>(index));
    return false;
}

void AdQueue::StepIndex() {
    ++currentAdIndex;
    if (currentAdIndex >= static_cast<std::int32_t>(queue.size())) currentAdIndex = 0;
}

AdDataPtr AdQueue::GetNextReadyQueueElement(bool requireHostContent, bool requireAssetContent) {
    const std::scoped_lock lock(queueLock);
    // Until some ad has been ready once, the search ends here without moving the index or noting
    // anything. The flag then stays set and spares this scan.
    if (!isAnyAdReady) {
        for (std::size_t i = 0; i < queue.size() && !isAnyAdReady; ++i) {
            isAnyAdReady = IsReady(i, requireHostContent, requireAssetContent, false);
        }
        if (!isAnyAdReady) return nullptr;
    }
    if (currentAdIndex >= static_cast<std::int32_t>(queue.size())) currentAdIndex = 0;

    for (auto recorded = notReadyElements.begin(); recorded != notReadyElements.end(); ++recorded) {
        const auto index = static_cast<std::size_t>(*recorded);
        // Passes false for recording: the ad is in the list already, and adding to the vector
        // would invalidate the iterator.
        if (!IsReady(index, requireHostContent, requireAssetContent, false)) continue;
        notReadyElements.erase(recorded);
        Log::InfoFormat("[CP] Next ad is ready at {0} of {1}", index + 1, queue.size());
        return queue[index];
    }

    for (std::size_t pass = 0; pass < queue.size(); ++pass) {
        // Noted ads were tried just above, so the walk steps over them and does not note them
        // twice.
        if (std::ranges::find(notReadyElements, currentAdIndex) != notReadyElements.end()) {
            StepIndex();
            continue;
        }
        const auto index = static_cast<std::size_t>(currentAdIndex);
        if (IsReady(index, requireHostContent, requireAssetContent, true)) return queue[index];
        StepIndex();
        // Asks for the creatives of the next unready ad from the new index on. A cached one can
        // arrive within this call and be found ready in the next pass.
        QueueNextAdForDownload();
    }
    return nullptr;
}

}  // namespace sw::Halvex::CrossPromo
