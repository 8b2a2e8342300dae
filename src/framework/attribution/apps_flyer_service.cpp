/*
 * Drives the AppsFlyer SDK for the rest of the program, from setup through consent to events.
 * Initialization wires the shared listener, configures the SDK and the purchase connector, and
 * then starts at once, waits for a custom user ID, or leaves the start to a caller. A start
 * without the needed consents is put off until ConsentChanged finds them. SDK answers come back
 * through the listener, are stored with a status, and are then raised as the service's own events.
 * The listener, the received data and the started flag are shared by all instances, so a new
 * instance picks up where the last one stopped.
 */
#include "framework/attribution/apps_flyer_service.h"

#include "base/format.h"
#include "engine/scene/scene.h"
#include "framework/attribution/apps_flyer_config_node.h"
#include "framework/attribution/apps_flyer_listener.h"
#include "framework/core/core.h"
#include "framework/core/service_declaration.h"
#include "framework/firebase/analytics.h"
#include "framework/logging/log.h"
#include "framework/services/advertising_id/advertising_id.h"
#include "framework/services/metadata/application_metadata.h"
#include "platform/sdk.h"

namespace sw::Halvex {
namespace {

using Platform::MediationNetwork;

constexpr const char* serviceName = "AppsFlyerService";

Platform::AppsFlyerSdk& Sdk() {
    return Platform::Sdk<Platform::AppsFlyerSdk>();
}

// Probes for the class by wrapping it. An empty wrapper and a PluginError both count as absence,
// so a build without billing is an ordinary case and not a failure of the start.
bool HasBillingLibrary() {
    try {
        return bool(Platform::PluginClass("com.android.billingclient.api.BillingClientStateListener"));
    } catch (const Platform::PluginError& error) {
        Log::Info(Format("The billing library is not there: {0}", error.what()));
        return false;
    }
}

// The connector is set up for Google's store, so purchases in these four have to be reported by
// TrackPurchase even while the connector is on.
bool IsUnseenByPurchaseConnector(Store store) {
    return store == Store::amazon || store == Store::samsung || store == Store::huawei || store == Store::xiaomi;
}

// Gives nothing for a mediation without a counterpart in the SDK, such as Other, which makes
// LogAdRevenue skip the entry.
std::optional<MediationNetwork> NetworkOf(AdRevenueMediation mediation) {
    switch (mediation) {
        case AdRevenueMediation::LevelPlay: return MediationNetwork::IronSource;
        case AdRevenueMediation::AppLovinMax: return MediationNetwork::ApplovinMax;
        case AdRevenueMediation::Custom: return MediationNetwork::Custom;
        case AdRevenueMediation::Direct: return MediationNetwork::DirectMonetization;
        default: return std::nullopt;
    }
}

}  // namespace

void IAttributionService::Describe(TypeBuilder<IAttributionService>& type) {
    DescribeService(type).Identifying().FailsTheStart();
}

void AppsFlyerService::Describe(TypeBuilder<AppsFlyerService>& type) {
    type.Name("Halvex.Attribution.AppsFlyer.AppsFlyerService");
    // The start uses the consent and metadata services without a null check, so they must be
    // present. The Firebase services are tested for null at each use, and what matters for them is
    // that they come first if they are there.
    DescribeService<IAttributionService>(type)
        .Requires<IConsentService, IAdvertisingIdService, IApplicationMetadataService>()
        .After<IFirebaseService, IFirebaseMessagingService>();
}

void AppsFlyerService::OnInitialize() {
    // The listener is static, so after a restart of the services the existing one is used again
    // and only the subscriptions are renewed.
    if (!appsFlyerListener) {
        const Ref object = SceneObject::Create("AppsFlyerListener");
        // The SDK calls this object long after Init, so it must not go away with the scene it was
        // made in.
        Scenes::KeepAcrossLoads(*object);
        appsFlyerListener = object->AddComponent<AppsFlyerListener>();
    }
    // Subscribed before Init, so that a callback arriving early already finds its handlers.
    appsFlyerListener->conversionDataSuccess.Subscribe(this, &AppsFlyerService::OnConversionDataSuccess);
    appsFlyerListener->conversionDataFail.Subscribe(this, &AppsFlyerService::OnConversionDataFail);
    appsFlyerListener->deepLinkReceived.Subscribe(this, &AppsFlyerService::OnDeepLink);

    const std::string appId = Core::GetService<IApplicationMetadataService>()->StoreApplicationIdentifier();
    Sdk().Init(Node().devKey, appId, appsFlyerListener);
    Sdk().SubscribeForDeepLink();
    Sdk().SetIsDebug(Node().debugMode);
    Sdk().EnableTcfDataCollection(true);
    InitAppsFlyerPurchaseConnector();
    // With startRequiresCustomUserId on, SetCustomUserId makes this call instead. With
    // startAutomatically off, neither does, and the SDK waits for an outside call to
    // StartAttributionProvider.
    if (Node().startAutomatically && !Node().startRequiresCustomUserId) StartAttributionProvider();
}

void AppsFlyerService::OnDeinitialize() {
    // The listener outlives this service, so subscriptions left on it would lead to calls into a
    // destroyed object.
    if (appsFlyerListener) {
        appsFlyerListener->conversionDataSuccess.UnsubscribeAll(this);
        appsFlyerListener->conversionDataFail.UnsubscribeAll(this);
        appsFlyerListener->deepLinkReceived.UnsubscribeAll(this);
    }
    // Matters when the service stops while a start is still waiting for consent.
    if (const Ref consent = Core::GetService<IConsentService>()) consent->consentChanged.UnsubscribeAll(this);
}

/// Services that start earlier may call this one before its own start.
const AppsFlyerConfigNode& AppsFlyerService::Node() {
    // Fetched at first use and then held, so all later reads go to the same node.
    if (!configNode) configNode = Core::GetConfigNode<AppsFlyerConfigNode>();
    return *configNode;
}

// Gives up without an error when the connector is turned off or the billing library is absent. The
// rest of the service starts either way.
void AppsFlyerService::InitAppsFlyerPurchaseConnector() {
    constexpr const char* operation = "InitAppsFlyerPurchaseConnector";
    if (!Node().usePurchaseConnector) {
        return Log::WarningFormat(
            "{0} :: {1} :: Purchase Connector will not be initialized, because Purchase Connector is turned off in "
            "Config Node.",
            serviceName, operation);
    }
    if (!HasBillingLibrary()) {
        return Log::InfoFormat(
            "{0} :: {1} :: BillingClientStateListener Not Exist, tracking In App Purchases will not be possible.",
            serviceName, operation);
    }
    auto& connector = Platform::Sdk<Platform::PurchaseConnector>();
    // Validation results come back to the same listener as the SDK's other callbacks. They are
    // asked for by SetPurchaseRevenueValidationListeners below.
    connector.Init(appsFlyerListener, Platform::PurchaseConnector::Store::Google);
    // The options have to be set before Build, and observing can begin only once the connector is
    // built.
    connector.SetIsSandbox(Node().purchaseConnectorSandbox);
    connector.SetAutoLogPurchaseRevenue(true, true);
    connector.SetPurchaseRevenueValidationListeners(true);
    connector.Build();
    connector.StartObservingTransactions();
}

// Asks whether the consent questions are settled, not whether the user agreed. If everything was
// asked and the advertising status is Unavailable, this warns and still gives true. Unknown gives
// false and keeps the start waiting.
bool AppsFlyerService::HasRequiredConsents() {
    const Ref consent = Core::GetService<IConsentService>();
    if (!consent->DidAskForConsent(ConsentType::All)) return false;
    const ConsentStatus status = consent->GetConsents(ConsentType::AdvertisingIdentifier).at(0).status;
    if (status == ConsentStatus::Unavailable) {
        Log::WarningFormat(
            "{0} :: {1} :: Advertising ID Consent Status Unavailable. Check Consent Service configuration AppsFlyer "
            "required Advertising Id consent for proper working.",
            serviceName, "HasRequiredConsents");
    }
    return status != ConsentStatus::Unknown;
}

void AppsFlyerService::StartAttributionProvider() {
    // The flag is static, so after a restart of the services this returns at once and the SDK is
    // not started a second time.
    if (appsFlyerStarted) return;
    if (!HasRequiredConsents()) {
        // Nothing has been sent to the SDK at this point. ConsentChanged repeats the check on each
        // change and comes back here once it passes.
        Core::GetService<IConsentService>()->consentChanged.Subscribe(this, &AppsFlyerService::ConsentChanged);
        return;
    }
    Log::InfoFormat("{0} :: {1}", serviceName, "StartAttributionProvider");
    // Set before the calls below, so that a nested call from one of them or from an event handler
    // ends at the check above.
    appsFlyerStarted = true;
    // The user ID and the invite setting go in before Start, so that the first session already
    // carries them.
    UseAppInstanceIdUnlessCustom();
    SetUserInviteAttribution();
    Sdk().Start();
    SetupUninstall();
    // Raised last, when the flag is set and the SDK runs, so handlers can send events right away.
    attributionProviderStarted.Raise();
}

void AppsFlyerService::ConsentChanged() {
    if (!HasRequiredConsents()) return;
    // Dropped before the start, as later consent changes have nothing left to trigger.
    Core::GetService<IConsentService>()->consentChanged.Unsubscribe(this, &AppsFlyerService::ConsentChanged);
    StartAttributionProvider();
}

void AppsFlyerService::UseAppInstanceIdUnlessCustom() {
    if (hasCustomUserId || Node().startRequiresCustomUserId) return;
    const Ref firebase = Core::GetService<IFirebaseService>();
    // Without Firebase, or while its ID is still empty, no customer ID is set and the start goes
    // on.
    if (firebase && !firebase->AppInstanceId().empty()) Sdk().SetCustomerUserId(firebase->AppInstanceId());
}

void AppsFlyerService::SetUserInviteAttribution() {
    // Only emptiness is tested here. The length rule belongs to AppsFlyerConfigNode::IsValid.
    if (!Node().userInviteAttribution || Node().oneLinkId.empty()) return;
    Log::InfoFormat("{0} :: {1} :: {2}", serviceName, "SetUserInviteAttribution", Node().oneLinkId);
    Sdk().SetAppInviteOneLinkId(Node().oneLinkId);
}

void AppsFlyerService::SetupUninstall() {
    const Ref messaging = Core::GetService<IFirebaseMessagingService>();
    if (!messaging) return;
    const auto passOn = [](const std::string& token) { Sdk().UpdateServerUninstallToken(token); };
    // The push token may come before or after this start. One that is already known is passed on
    // now, otherwise the subscription passes it on when it arrives.
    if (messaging->PushToken().empty()) {
        messaging->tokenReceived.Subscribe(this, passOn);
    } else {
        passOn(messaging->PushToken());
    }
}

std::string AppsFlyerService::UniqueDeviceId() const {
    return Sdk().GetAppsFlyerId();
}

void AppsFlyerService::SetCustomUserId(const std::string& customUserId) {
    // Remembered even when this call does not start the SDK, so that a later start keeps this ID
    // instead of the Firebase one.
    hasCustomUserId = true;
    Sdk().SetCustomerUserId(customUserId);
    // Completes the start that OnInitialize held back. It may still wait for consent, and once the
    // SDK runs, a further call changes just the ID.
    if (Node().startAutomatically && Node().startRequiresCustomUserId) StartAttributionProvider();
}

void AppsFlyerService::SendEvent(const std::string& eventName, const Platform::TextMap& parameters) {
    Sdk().SendEvent(eventName, parameters);
}

void AppsFlyerService::TrackPurchase(double revenue, const std::string& currency, const std::string& contentId) {
    // Keeps a purchase from being counted twice. With the connector on, google_play sends nothing
    // here while amazon sends an event. With the connector off, every store sends one.
    if (!Node().usePurchaseConnector || IsUnseenByPurchaseConnector(Node().storeVariant)) {
        SendAppsFlyerPurchaseEvent(revenue, currency, contentId);
    }
}

void AppsFlyerService::SendAppsFlyerPurchaseEvent(double revenue, const std::string& currency,
                                                  const std::string& contentId) {
    // The quantity is fixed at one, so revenue has to be the total of the purchase. It goes out as
    // text because the parameters are a text map.
    SendEvent("af_purchase", {{"af_currency", currency},
                              {"af_revenue", ToText(revenue)},
                              {"af_quantity", "1"},
                              {"af_content_id", contentId}});
}

void AppsFlyerService::LogAdRevenue(const std::string& monetizationNetwork, AdRevenueMediation mediation,
                                    double revenue, const std::string& revenueCurrency,
                                    const Platform::TextMap& revenueParameters) {
    if (const auto network = NetworkOf(mediation)) {
        Sdk().LogAdRevenue({monetizationNetwork, *network, revenueCurrency, revenue}, revenueParameters);
    } else {
        Log::WarningFormat("{0} :: {1} :: AppsFlyer will not log ad revenue for mediation type other.", serviceName,
                           "LogAdRevenue");
    }
}

void AppsFlyerService::SetAdditionalData(const Platform::TextMap& additionalData) {
    // An empty map never reaches the SDK, so this method cannot be used to clear data set earlier.
    if (additionalData.empty()) {
        return Log::WarningFormat("{0} :: {1} :: Additional data is empty.", serviceName, "SetAdditionalData");
    }
    Sdk().SetAdditionalData(additionalData);
}

void AppsFlyerService::OnConversionDataSuccess(const std::string& text) {
    constexpr const char* operation = "OnConversionDataSuccess";
    Log::InfoFormat("{0} :: {1} :: conversionData={2}", serviceName, operation, text);
    try {
        // Assigned only if parsing succeeds, so an exception leaves the data of an earlier
        // callback in place.
        conversionData = Sdk().CallbackTextToMap(text);
    } catch (const std::exception& error) {
        Log::WarningFormat("{0} :: {1} :: Exception while parsing conversion data={2}", serviceName, operation, error);
        // A parse error counts as a failure only when there is no earlier data. Otherwise the flow
        // goes on below, and the earlier data is reported as received again.
        if (!conversionData) {
            conversionDataStatus = ConversionStatus::Failed;
            return conversionDataFailed.Raise(error.what());
        }
    }
    conversionDataStatus = ConversionStatus::Received;
    conversionDataReceived.Raise(*conversionData);
}

void AppsFlyerService::OnConversionDataFail(const std::string& error) {
    Log::InfoFormat("{0} :: {1} :: error={2}", serviceName, "OnConversionDataFail", error);
    // Data from an earlier success is kept, so a status of Failed does not mean that
    // ConversionData is empty.
    conversionDataStatus = ConversionStatus::Failed;
    conversionDataFailed.Raise(error);
}

void AppsFlyerService::OnDeepLink(const Platform::DeepLinkEventArgs& args) {
    switch (args.status) {
        case Platform::DeepLinkResult::Found:
            // Data and status are stored before the event is raised, so a handler that asks the
            // service sees the same link. The other two cases change the status and leave an
            // earlier link stored.
            deepLinkData = args.deepLink;
            deepLinkDataStatus = DeepLinkStatus::Found;
            return deepLinkDataReceived.Raise(*deepLinkData);
        case Platform::DeepLinkResult::NotFound:
            deepLinkDataStatus = DeepLinkStatus::NotFound;
            return deepLinkDataFailed.Raise("Deep link not found");
        case Platform::DeepLinkResult::Error:
            deepLinkDataStatus = DeepLinkStatus::Error;
            return deepLinkDataFailed.Raise("Deep link Error:  " + EnumName(args.error));
    }
}

}  // namespace sw::Halvex
