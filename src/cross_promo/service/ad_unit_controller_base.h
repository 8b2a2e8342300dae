#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "cross_promo/contract/interfaces.h"
#include "cross_promo/service/ad_queue.h"

namespace sw::Halvex::CrossPromo {

/// What an ad that was hidden or destroyed reports when it is shown again.
inline constexpr const char* disposedAdError =
    "This ad is disposed and should no longer be used. Request new ad through the service.";

/// Files the waterfall source's entries into one queue per placement, downloads ahead, and answers availability. The
/// controllers of the formats add how an ad is made and shown.
class CrossPromoAdUnitControllerBase : public ICrossPromoAdUnitController {
public:
    bool IsAvailable() const final { return isAvailable; }
    void Initialize() override {}
    void Deinitialize() override {}
    virtual AdUnit SupportedAdUnit() const = 0;
    /// Where a placement without a queue looks.
    virtual std::string DefaultPlacement() const = 0;
    AdPtr GetAdForPlacement(const std::string&) override { return nullptr; }
    void SetWaterfallsData(const std::vector<WaterfallEntry>& entries) override;
    bool IsAdAvailableForPlacement(const std::string& placement) final;
    void AdvanceQueue(const std::string& placement) final;

    const OrderedMap<std::string, std::shared_ptr<AdQueue>>& Queues() const { return queues; }

protected:
    /// That of the placement, else that of `DefaultPlacement`; null without either.
    std::shared_ptr<AdQueue> FindQueue(const std::string& placement) const;

    OrderedMap<std::string, std::shared_ptr<AdQueue>> queues;

private:
    bool isAvailable = false;
};

}  // namespace sw::Halvex::CrossPromo
