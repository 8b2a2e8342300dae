/*
 * Fills a tester panel section with the three trackers' histories, buttons that feed dummy data to
 * the trackers, and a list of additional attribution data. Everything hangs on the running
 * service, because the trackers belong to it.
 */
#include "ads/business_logic/business_logic_foldout.h"

#include "ads/business_logic/attribution_logic_service.h"
#include "ads/business_logic/business_logic_service.h"
#include "framework/core/core.h"
#include "framework/tester/element_factory_extensions.h"

namespace sw::Halvex::BusinessLogic {
namespace {

// The constants are static, so the button callbacks can use them after this function returns
// without capturing them.
void AddTestButtons(IElementFactory& factory, Ref<AdImpressionTracking> impressions,
                    Ref<BasicAnalyticsTracking> analytics) {
    static constexpr const char* source = "TesterGUI";
    static constexpr const char* adType = "dummy_ad";
    static constexpr const char* placement = "dummy_placement";
    // Widening the float gives about 0.1000000015 rather than 0.1, the value a revenue held as a
    // float would have.
    static constexpr double revenue = static_cast<double>(0.1f);

    AddButton(factory, "Track Ad Impression", [impressions] {
        impressions->TrackAdImpression(
            CustomAdImpressionInfo(AdRevenueMediation::Custom, source, revenue, source, source, source));
    });
    AddButton(factory, "Track Dummy Ad Fill", [analytics] { analytics->TrackAdFill(adType); });
    // The dummy type is not the rewarded one, so this sends "ad" without "ad_video".
    AddButton(factory, "Track Dummy Ad Display", [analytics] { analytics->TrackAdDisplay(adType, placement); });
    AddButton(factory, "Track Dummy Ad Fail", [analytics] { analytics->TrackAdFail(adType, placement); });
}

}  // namespace

void BusinessLogicFoldout::Describe(TypeBuilder<BusinessLogicFoldout>& type) {
    type.Base<ITesterGUIFoldout>();
}

void BusinessLogicFoldout::FillContent(IElementFactory& factory) {
    const auto service = Core::GetService<BusinessLogicService>();
    // The trackers are null until the service has started, so this check must come before they are
    // used below. Until then the section stays empty.
    if (!service || !service->IsInitialized()) return;

    factory.Add(service->adImpressionTracking->eventHistory.GetVisualElement(factory));
    factory.Add(service->analyticsTracking->eventHistory.GetVisualElement(factory));
    factory.Add(service->iapRevenueTracking->eventHistory.GetVisualElement(factory));
    AddTestButtons(factory, service->adImpressionTracking.get(), service->analyticsTracking.get());

    const auto additionalData = AddSubFoldout(factory, "Additional Data");
    // Read once while the section is being filled; unlike the histories, these values do not
    // refresh themselves.
    for (const auto& [key, value] : AttributionLogicService::GetAdditionalData()) {
        additionalData->Add(factory.GetCopiableValue(key, value));
    }
}

}  // namespace sw::Halvex::BusinessLogic
