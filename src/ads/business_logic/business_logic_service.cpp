/*
 * Connects the ad, purchase, attribution and remote config services to the three trackers.
 * Starting creates the trackers first and then binds to each service that is present, and from
 * there on events drive everything. Remote values arrive later and are passed to all the trackers
 * together. Every callback is tied to the bindings object, so dropping it on shutdown disconnects
 * the service from the others.
 */
#include "ads/business_logic/business_logic_service.h"

#include "ads/ad_service.h"
#include "framework/core/core.h"
#include "framework/core/service_declaration.h"
#include "framework/logging/log.h"

namespace sw::Halvex::BusinessLogic {
namespace {

using namespace Advertisements;

constexpr const char* serviceName = "BusinessLogicService";

}  // namespace

void IBusinessLogicService::Describe(TypeBuilder<IBusinessLogicService>& type) {
    DescribeService(type).Identifying();
}

// Nothing is required, since each Bind method returns early when its service is missing. The After
// list includes the services those methods look up.
void BusinessLogicService::Describe(TypeBuilder<BusinessLogicService>& type) {
    DescribeService<IBusinessLogicService>(type)
        .Requires<>()
        .After<IAttributionService, IFacebookService, IFirebaseRemoteConfigService, IInAppPurchasesService,
               IAdvertisementsService>()
        .FailsTheStart();
}

// Serves both outside callers and the impressions of the ad service, which BindAds routes through
// here.
void BusinessLogicService::TrackCustomAdImpression(const IAdImpressionInfo& adImpressionInfo) {
    if (adImpressionTracking) adImpressionTracking->TrackAdImpression(adImpressionInfo);
}

void BusinessLogicService::TrackCustomPurchase(double revenue, const std::string& currency,
                                               const std::string& contentId) {
    if (iapRevenueTracking) iapRevenueTracking->TrackCustomPurchase(revenue, currency, contentId);
}

// The trackers must exist before anything is bound: BindAttribution calls analyticsTracking at
// once, and the callbacks use the trackers without a null check.
void BusinessLogicService::OnInitialize() {
    configNode = Core::GetConfigNode<BusinessLogicConfigNode>();
    iapRevenueTracking = std::make_unique<IapRevenueTracking>(configNode);
    adImpressionTracking = std::make_unique<AdImpressionTracking>(configNode);
    analyticsTracking = std::make_unique<BasicAnalyticsTracking>(*configNode);

    // Has to be created before the Bind methods, which attach their subscriptions to it.
    bindings = std::make_shared<Tracked>();
    if (configNode->importFirebaseConfig) BindRemoteConfig();
    BindPurchases();
    BindAttribution();
    BindAds();
}

void BusinessLogicService::BindRemoteConfig() {
    const auto service = Core::GetService<IFirebaseRemoteConfigService>();
    if (!service) return;
    const auto fetched = [this](const RemoteConfigValues& values) {
        remoteConfig.values = values;
        ApplyConfiguration();
    };
    // Both outcomes are tied to bindings, because the answer can come after the service has
    // stopped. A failed fetch still applies the configuration, using whatever values are held.
    service->FetchRemoteConfig(WhileAlive(bindings, fetched), WhileAlive(bindings, [this] { ApplyConfiguration(); }));
    service->remoteConfigUpdated.Subscribe(bindings, [this](const RemoteConfigValues& values, const auto&) {
        // An update replaces only values that were fetched before. Until a fetch succeeds,
        // remoteConfig stays empty and the trackers keep to the node's settings.
        if (remoteConfig.values) remoteConfig.values = values;
        ApplyConfiguration();
    });
}

void BusinessLogicService::ApplyConfiguration() {
    iapRevenueTracking->SetConfiguration(*configNode, remoteConfig);
    adImpressionTracking->SetConfiguration(*configNode, remoteConfig);
    analyticsTracking->SetConfiguration(*configNode, remoteConfig);
}

void BusinessLogicService::BindPurchases() {
    const auto service = Core::GetService<IInAppPurchasesService>();
    if (!service) return;
    service->purchaseUpdated.Subscribe(bindings, [this](const Purchase& purchase) {
        // A restored purchase brings no new revenue, and subscriptions are counted through
        // subscriptionRenewed below. Letting them through here could count the same payment twice.
        if (purchase.isRestored || purchase.productType == ProductType::Subscription) return;
        TrackPurchase(purchase, "PurchaseUpdated");
    });
    service->subscriptionRenewed.Subscribe(bindings, [this](const Purchase& purchase) {
        if (purchase.productType == ProductType::Subscription) TrackPurchase(purchase, "SubscriptionUpdated");
    });
}

void BusinessLogicService::TrackPurchase(const Purchase& purchase, const char* notification) {
    // Pending and failed purchases leave no trace. A pending one counts once a later notification
    // reports it as succeeded.
    if (purchase.state != PurchaseState::Succeeded) return;
    Log::InfoFormat("{0} :: {1} :: {1} {2}, BaseCost => {3}", serviceName, notification, purchase.productId,
                    purchase.baseCost);
    iapRevenueTracking->TrackPurchase(purchase);
}

void BusinessLogicService::BindAttribution() {
    const auto service = Core::GetService<IAttributionService>();
    if (!service) return;
    // The conversion may have finished before this service started, so the present status is
    // handled first and the events are subscribed to afterwards.
    const ConversionStatus status = service->ConversionDataStatus();
    if (status == ConversionStatus::Received) {
        // Received without any data sends nothing.
        if (const auto& data = service->ConversionData()) analyticsTracking->ConversionDataReceived(*data);
    } else if (status == ConversionStatus::Failed) {
        analyticsTracking->ConversionDataFail("Error conversion status have status failed.");
    } else {
        // Every status other than received or failed lands here and sets the ad network to
        // "unknown", until conversionDataReceived delivers the real source.
        analyticsTracking->ConversionDataFail("Unexpected conversion status encountered.");
    }
    service->conversionDataReceived.Subscribe(
        bindings, [this](const Platform::ValueMap& data) { analyticsTracking->ConversionDataReceived(data); });
    service->conversionDataFailed.Subscribe(
        bindings, [this](const std::string& error) { analyticsTracking->ConversionDataFail(error); });
}

void BusinessLogicService::BindAds() {
    const auto service = Core::GetService<IAdvertisementsService>();
    if (!service) return;
    service->adImpression.Subscribe(
        bindings, [this](const IAdImpressionInfo& impression) { TrackCustomAdImpression(impression); });
    if (const auto interstitial = AdvertisementsServiceExtensions::GetInterstitialController(*service)) {
        BindFullscreenAds(*interstitial, interstitialAdType);
    }
    if (const auto rewarded = AdvertisementsServiceExtensions::GetRewardedController(*service)) {
        BindFullscreenAds(*rewarded, rewardedAdType);
        // Fills are reported for rewarded ads only.
        rewarded->ready.Subscribe(bindings, [this] { analyticsTracking->TrackAdFill(rewardedAdType); });
    }
    if (const auto banner = AdvertisementsServiceExtensions::GetBannerController(*service)) {
        // A banner has no show to limit its clicks, so each one is tracked.
        banner->clicked.Subscribe(bindings, [this, banner] { TrackClick(*banner); });
    }
}

// The callbacks share one flag per controller, held by a shared pointer because it must outlive
// this call. WillShow sets it, the first click clears it and is tracked, and a second click finds
// it false. Finishing clears it too, so a click after the end is ignored until the next show.
void BusinessLogicService::BindFullscreenAds(Controller& controller, const char* adType) {
    const std::string unit = AdUnitNameOf(controller.ResultKind());
    // Only the first click of a show counts.
    const auto awaitsClick = std::make_shared<bool>(false);

    controller.willShow.Subscribe(bindings, [unit, awaitsClick] {
        Log::InfoFormat("{0} :: {1}", serviceName, unit + "WillShow");
        *awaitsClick = true;
    });
    controller.clicked.Subscribe(bindings, [this, &controller, awaitsClick] {
        // The exchange reads and clears the flag in one step.
        if (std::exchange(*awaitsClick, false)) TrackClick(controller);
    });
    controller.anyFinished.Subscribe(bindings, [this, unit, adType, awaitsClick](const AdResultPtr& result) {
        Log::InfoFormat("{0} :: {1}", serviceName, unit + "Finished");
        *awaitsClick = false;
        if (result->wasSuccess) {
            analyticsTracking->TrackAdDisplay(adType, result->placement);
        } else {
            analyticsTracking->TrackAdFail(adType, result->placement);
        }
    });
}

// Without a current provider the click counts as a mediation click, and the log shows an empty
// provider name.
void BusinessLogicService::TrackClick(const Controller& controller) {
    const AdProviderPtr provider = controller.CurrentProvider();
    analyticsTracking->TrackAdClick(provider && provider->IsCrossPromo());
    Log::InfoFormat("{0} :: {1} :: Current Provider Type => {2}", serviceName,
                    AdUnitNameOf(controller.ResultKind()) + "Clicked", provider ? provider->Name() : "");
}

}  // namespace sw::Halvex::BusinessLogic
