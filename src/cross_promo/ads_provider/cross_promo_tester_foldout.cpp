/*
 * Builds a tester panel section from labels, a placement dropdown and buttons, and reports in the
 * log and on the panel what happens to the ads it shows. FillContent runs first: it stores the
 * factory and the service that the button handlers use later. ShowAd and ShowBanner fetch an ad,
 * subscribe to its events through Follow and then show it; Report writes each event out. ShowAd
 * uses the chosen placement and keeps no ad, while ShowBanner passes no placement and keeps its
 * banner for HideBanner.
 */
#include "cross_promo/ads_provider/cross_promo_tester_foldout.h"

#include "base/format.h"
#include "cross_promo/service/config_node.h"
#include "cross_promo/service/cross_promo_service.h"
#include "cross_promo/units/banner.h"
#include "engine/log/engine_log.h"
#include "framework/core/core.h"
#include "framework/logging/log.h"
#include "framework/tester/element_factory.h"
#include "framework/tester/element_factory_extensions.h"

namespace sw::Halvex::Advertisements::CrossPromoProvider {

using CrossPromo::AdUnit;

void CrossPromoTesterGUIFoldout::Describe(TypeBuilder<CrossPromoTesterGUIFoldout>& type) {
    type.Base<ITesterGUIFoldout>();
}

void CrossPromoTesterGUIFoldout::FillContent(IElementFactory& factory) {
    // Report adds labels through this pointer after this call has returned, so the factory must
    // outlive the events of the ads shown.
    content = &factory;
    service = Core::GetService<CrossPromo::CrossPromoService>();
    std::vector<std::string> placements{"default", CrossPromo::CrossPromoConfigNode::OfflineQueueName};
    if (const auto node = Core::GetConfigNode<CrossPromo::CrossPromoConfigNode>()) {
        placements.insert(placements.end(), node->additionalQueues.begin(), node->additionalQueues.end());
    }
    AddLabel(factory, "Placement");
    AddDropdownField(factory, "", WhileAlive(this, [this](std::string chosen) { placement = std::move(chosen); }),
                     placements);

    AddLabel(factory, "Show ads");
    // The Banner button made here goes through ShowAd, so HideBanner does not reach the ad it
    // shows.
    for (const AdUnit unit : {AdUnit::Rewarded, AdUnit::Interstitial, AdUnit::Banner}) {
        AddButton(factory, Format("Show {0}", unit), WhileAlive(this, [this, unit] { ShowAd(unit); }));
    }
    AddButton(factory, "Show Banner", WhileAlive(this, [this] { ShowBanner(); }));
    AddButton(factory, "HideBanner", WhileAlive(this, [this] { HideBanner(); }));
    AddButton(factory, Format("Show {0}", AdUnit::MoreGames), WhileAlive(this, [this] { ShowAd(AdUnit::MoreGames); }));

    AddLabel(factory, "Check availability");
    for (const AdUnit unit : {AdUnit::Rewarded, AdUnit::Interstitial, AdUnit::Banner, AdUnit::MoreGames}) {
        AddButton(factory, Format("Is Available {0}", unit), WhileAlive(this, [this, unit] {
                      // Asks for the service at each press, unlike the show buttons, which use the
                      // one stored when the panel was filled.
                      const Ref<CrossPromo::CrossPromoService> current =
                          Core::GetService<CrossPromo::CrossPromoService>();
                      const bool available = current && current->IsAdAvailable(unit, placement);
                      EngineLog::Info(Format("[CrossPromo] {0} available? {1}", unit, available));
                  }));
    }
}

void CrossPromoTesterGUIFoldout::Report(const std::string& message) {
    if (content) AddLabel(*content, message);
    Log::Info(message);
}

void CrossPromoTesterGUIFoldout::Follow(const std::shared_ptr<CrossPromo::IAd>& ad, const std::string& prefix) {
    ad->shown.Subscribe(this, [this, prefix] { Report(prefix + " Shown"); });
    ad->showFailed.Subscribe(this, [this, prefix] { Report(prefix + " ShowFailed"); });
    ad->hidden.Subscribe(this, [this, prefix] { Report(prefix + " Hidden"); });
    ad->clicked.Subscribe(this, [this, prefix] { Report(prefix + " Clicked"); });
}

void CrossPromoTesterGUIFoldout::ShowAd(AdUnit unit) {
    const std::shared_ptr<CrossPromo::IAd> ad = service ? service->GetAd(unit, placement) : nullptr;
    if (!ad) return EngineLog::Info("no ad");
    // Subscribes before Show, so that an event raised inside Show is reported too.
    Follow(ad, Format("{0} {1}", Tag, unit));
    ad->Show();
}

void CrossPromoTesterGUIFoldout::ShowBanner() {
    // A missing service, no ad, or an ad of another type all leave null here; the banner held
    // before is dropped in each case.
    banner = service ? std::dynamic_pointer_cast<CrossPromo::Banner>(service->GetAd(AdUnit::Banner)) : nullptr;
    if (!banner) return Report("No banner");
    Follow(banner, std::string(Tag) + " Banner");
    banner->Show();
}

void CrossPromoTesterGUIFoldout::HideBanner() {
    if (!banner) return EngineLog::Info("No Banner");
    banner->Hide();
}

}  // namespace sw::Halvex::Advertisements::CrossPromoProvider
