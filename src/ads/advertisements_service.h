#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "ads/ad_selector.h"
#include "ads/ad_service.h"
#include "base/ordered_map.h"

namespace sw::Halvex::Advertisements {

class AdvertisementsConfigNode;

/// Owns one controller for each kind of ad. A module adds a kind by registering its result interface, a class derived
/// from `AdUnitController` of that interface, and its providers.
class AdvertisementsService final : public ServiceBase, public IAdvertisementsService {
public:
    static void Describe(TypeBuilder<AdvertisementsService>& type);

    /// The registered result interfaces that have a controller class.
    static std::vector<const Type*> GetAdResultTypes();
    /// "AdUnitController<IBannerAdResult>"
    static std::string GetTypeLabel(const Type& type);

    void Initialize() override;
    /// For good: the service still counts as initialized, and still hands out its stopped controllers.
    void Deinitialize() override;

    using IAdvertisementsService::GetAdUnitController;
    Ref<IAdUnitControllerBase> GetAdUnitController(const Type& resultKind) override;

    /// A new one, never null.
    std::shared_ptr<ISelector> GetSelector(const Type& resultKind) const;

    /// For this module's controllers. What a handler throws reaches the caller.
    template <class TEvent>
    void RaiseEvent() {
        static const TEvent adEvent;
        for (const auto& [kind, controller] : controllerDict) {
            if (auto* handler = dynamic_cast<IAdEventHandler<TEvent>*>(controller.get())) handler->OnAdEvent(adEvent);
        }
        if constexpr (std::same_as<TEvent, FullscreenAdShownEvent>) RaiseFullscreenAdShown(true);
        if constexpr (std::same_as<TEvent, FullscreenAdHiddenEvent>) RaiseFullscreenAdShown(false);
    }

private:
    void AddController(const Type& resultKind);
    void RaiseFullscreenAdShown(bool isShown) const;

    OrderedMap<const Type*, std::shared_ptr<IAdUnitControllerBase>> controllerDict;
    /// Null until the first `Initialize`.
    std::shared_ptr<AdvertisementsConfigNode> configNode;
};

}  // namespace sw::Halvex::Advertisements
