/*
 * Routes waterfall entries and placement requests to the ad queues held in one map. A queue is
 * made with the first entry for its placement and kept, so a later delivery appends to it. Lookups
 * and advancing share one fallback: a placement without its own queue advances the default one.
 */
#include "cross_promo/service/ad_unit_controller_base.h"

#include "cross_promo/service/config_node.h"
#include "cross_promo/service/cross_promo_service.h"
#include "framework/core/core.h"
#include "framework/utility/exceptions.h"

namespace sw::Halvex::CrossPromo {

std::shared_ptr<AdQueue> CrossPromoAdUnitControllerBase::FindQueue(const std::string& placement) const {
    if (const auto found = queues.find(placement); found != queues.end()) return found->second;
    if (const auto found = queues.find(DefaultPlacement()); found != queues.end()) return found->second;
    return nullptr;
}

void CrossPromoAdUnitControllerBase::SetWaterfallsData(const std::vector<WaterfallEntry>& entries) {
    for (const WaterfallEntry& entry : entries) {
        std::shared_ptr<AdQueue>& queue = queues[entry.targetPlacement];
        if (!queue) queue = std::make_shared<AdQueue>(entry.targetPlacement);
        queue->Add(AdData::FromWaterfallEntry(entry));
    }
    std::int32_t inAdvance = 1;
    if (const Ref<CrossPromoService> service = Core::GetService<CrossPromoService>()) {
        if (const AdUnitConfiguration* configuration = service->GetAdUnitConfiguration(SupportedAdUnit())) {
            inAdvance = configuration->adsDownloadedInAdvance;
        }
    }
    for (const auto& [placement, queue] : queues) {
        // Queues from earlier deliveries are gone through as well. With three unready ads and
        // `inAdvance` at 1, the offline queue asks for all three and another queue for one.
        queue->StartDownloadingAssets(placement == CrossPromoConfigNode::OfflineQueueName ? queue->Size() : inAdvance);
    }
    // Set even for an empty delivery: it tells that data came, not that an ad exists.
    isAvailable = true;
}

bool CrossPromoAdUnitControllerBase::IsAdAvailableForPlacement(const std::string& placement) {
    if (!isAvailable) return false;
    const std::shared_ptr<AdQueue> queue = FindQueue(placement);
    // A video address is required and a page address is not, though a page that has one must be
    // downloaded too. The search can move the queue's index and start downloads.
    return queue && queue->GetNextReadyQueueElement(false, true) != nullptr;
}

void CrossPromoAdUnitControllerBase::AdvanceQueue(const std::string& placement) {
    if (placement.empty()) {
        Exceptions::Throw(ArgumentError("Value cannot be null or empty. (Parameter 'placement')"));
        return;
    }
    if (const std::shared_ptr<AdQueue> queue = FindQueue(placement)) queue->Advance();
}

}  // namespace sw::Halvex::CrossPromo
