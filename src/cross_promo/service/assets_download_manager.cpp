/*
 * Downloads creatives for ads, sharing one request among all that want the same remote address and
 * limiting how many run at once. Requests stay in a map by address, and those still waiting are
 * also in a priority queue. `ProcessQueue` starts one download at a time, and a successful one
 * frees its slot and calls it again. Finished requests remain in the map, so a later ad gets its
 * path at once.
 */
#include "cross_promo/service/assets_download_manager.h"

#include "cross_promo/network/network_handler.h"
#include "framework/assets/assets.h"
#include "framework/core/core.h"
#include "framework/logging/log.h"

namespace sw::Halvex::CrossPromo {

void AssetsDownloadManager::QueueAssetDownload(const std::string& remoteUrl, bool isContent, AdDataPtr element,
                                               std::int32_t priority) {
    {
        const std::scoped_lock lock(requestLock);
        if (const auto found = requests.find(remoteUrl); found != requests.end()) {
            CrossPromoAssetRequest& request = *found->second;
            request.elements.push_back(element);
            if (!request.localUrl.empty()) {
                WritePath(*element, remoteUrl, request.localUrl);
            } else if (!request.isBeingDownloaded && queue.Contains(found->second)) {
                // A creative that several ads want moves ahead.
                const float key =
                    std::min(queue.GetPriority(found->second) * 0.5F, static_cast<float>(priority) * 0.5F);
                // A smaller key comes sooner. A creative waiting at 2 and wanted again with
                // priority 2 goes to min(1, 1) = 1, and a third time to min(0.5, 1) = 0.5. One in
                // flight has left the queue and has no key to change.
                queue.UpdatePriority(found->second, key);
            }
        } else {
            auto request = std::make_shared<CrossPromoAssetRequest>();
            request->remoteUrl = remoteUrl;
            request->isContent = isContent;
            request->elements.push_back(std::move(element));
            // The map takes its copy of the pointer first, because the next line moves it away;
            // both then share one request.
            requests.emplace(remoteUrl, request);
            queue.Enqueue(std::move(request), static_cast<float>(priority));
        }
    }
    // Called after the block has released the lock, since a cached creative runs its callback
    // within this call.
    ProcessQueue();
}

// Drops only what is waiting; downloads already started go on and still report back.
void AssetsDownloadManager::StopAllDownloads() {
    const std::scoped_lock lock(requestLock);
    queue.Clear();
}

// Turns false as soon as the download starts, although the request stays in the map.
bool AssetsDownloadManager::IsQueued(const std::string& assetUrl) const {
    const std::scoped_lock lock(requestLock);
    const auto found = requests.find(assetUrl);
    return found != requests.end() && queue.Contains(found->second);
}

void AssetsDownloadManager::ProcessQueue() {
    AssetRequestPtr request;
    {
        const std::scoped_lock lock(requestLock);
        // The limit is tested and the slot taken under one lock, which ends before the download
        // starts because `OnDownloaded` takes it again.
        if (activeDownloads >= maximumActiveDownloads || queue.Count() == 0) return;
        ++activeDownloads;
        request = queue.Dequeue();
        request->isBeingDownloaded = true;
    }
    const Ref<IAssetsService> assets = Core::GetService<IAssetsService>();
    if (!assets) return;
    // A creative in the cache succeeds inside this call, and comes back here.
    assets->DownloadTemporaryResource(
        request->remoteUrl, 1, {},
        WhileAlive(this, [this](const IAssetFileDownloadRequest& done) { OnDownloaded(done); }),
        WhileAlive(this, [this](const IAssetFileDownloadRequest& done) { OnDownloadFailed(done); }));
}

void AssetsDownloadManager::OnDownloaded(const IAssetFileDownloadRequest& done) {
    const std::string destination = done.destinationPath.string();
    Log::InfoFormat("[CP] Received asset {0} {1}", done.fileUrl, destination);
    {
        const std::scoped_lock lock(requestLock);
        // The reported address is the map key, so it must match the requested one exactly for the
        // waiting ads to get their path.
        if (const auto found = requests.find(done.fileUrl); found != requests.end()) {
            CrossPromoAssetRequest& request = *found->second;
            request.localUrl = destination;
            for (const AdDataPtr& ad : request.elements) WritePath(*ad, request.remoteUrl, destination);
        } else {
            Log::WarningFormat("[CP] Could not find matching request for url {0}", done.fileUrl);
        }
    }
    // The slot is given back before the next start; at the limit `ProcessQueue` would otherwise
    // return with requests still waiting.
    --activeDownloads;
    ProcessQueue();
}

void AssetsDownloadManager::OnDownloadFailed(const IAssetFileDownloadRequest& done) {
    --activeDownloads;
    // While offline the chain pauses here, so waiting requests are not spent on a missing
    // connection. The next `QueueAssetDownload` calls `ProcessQueue` again.
    if (NetworkHandler::Offline()) return;
    Log::ErrorFormat("[CP] Could not download asset {0} with error {1} status code {2}", done.fileUrl, done.error,
                     done.statusCode);
    ProcessQueue();
}

void AssetsDownloadManager::WritePath(const AdData& ad, const std::string& remoteUrl, const std::string& localUrl) {
    // Into every variant that uses the creative: the ad may have rotated since it asked for it.
    for (const Content& content : ad.contents) {
        for (const auto& [key, asset] : content.Assets) {
            // The ad is const, but its assets are reached through shared pointers and can be
            // written.
            if (asset && asset->RemoteUri == remoteUrl) asset->LocalUri = localUrl;
        }
    }
}

}  // namespace sw::Halvex::CrossPromo
