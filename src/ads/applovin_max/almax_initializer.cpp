/*
 * Holds back the start of the mediation SDK until both consent and attribution are settled, then
 * runs the callbacks that were waiting for it. The first EnsureInitialization call configures the
 * SDK and starts two independent waits, which end in SetConsent and AttributionInit. Each raises
 * its own flag and tries InitApplovinWhenAllowed, so whichever finishes last triggers the start.
 * The flags and the callback queue are static and outlast a restart of the framework.
 */
#include "ads/applovin_max/almax_initializer.h"

#include "ads/applovin_max/almax_config.h"
#include "framework/attribution/attribution.h"
#include "framework/core/core.h"
#include "framework/logging/log.h"
#include "framework/privacy/consent.h"
#include "platform/mediation_sdk.h"
#include "platform/plugin_bridge.h"
#include "platform/sdk.h"

namespace sw::Halvex::Advertisements {
namespace {

bool consentKnown = false;
bool attributionKnown = false;
bool initializationComplete = false;
bool initializaitonInProgress = false;
std::vector<std::function<void()>> deferredInitializationCallbacks;
// The consent service whose events are being followed. While it is set, FollowServices has nothing
// to do; when it is null, the consent wait begins anew.
Ref<IConsentService> followedConsents;

Platform::MediationSdk& Sdk() {
    return Platform::Sdk<Platform::MediationSdk>();
}

IConsentService& Consents() {
    return *Core::GetService<IConsentService>();
}

void InitApplovinWhenAllowed() {
    // Later consent changes also come through here, and the last flag keeps them from starting the
    // SDK a second time.
    if (!consentKnown || !attributionKnown || initializationComplete) return;
    Sdk().Initialize();
    initializationComplete = true;
}

void SetConsent() {
    const auto isGranted = [](const char* id) { return Consents().GetConsentStatus(id) == ConsentStatus::Granted; };
    const bool hasConsent = isGranted(AlmaxInitializer::usercentricsTemplateId);
    // The consent values are passed on before InitApplovinWhenAllowed, so the SDK starts with them
    // already set. A granted status gives user consent true and do-not-sell false; any other
    // status, Unknown included, gives false and true.
    consentKnown = true;
    Sdk().SetHasUserConsent(hasConsent);
    Sdk().SetDoNotSell(!hasConsent);
    if (isGranted(AlmaxInitializer::facebookAudienceNetworkTemplateId)) {
        Platform::PluginClass("com.facebook.ads.AdSettings")
            .Call("setDataProcessingOptions", std::vector<std::string>(), 0, 0);
    }
    InitApplovinWhenAllowed();
}

void AfterIdfaConsent(ConsentType type) {
    if (type != ConsentType::AdvertisingIdentifier) return;
    IConsentService& consents = Consents();
    // This step is needed once per service. Staying subscribed would add another Legal handler at
    // each change of the identifier consent.
    consents.consentChanged.Unsubscribe(&AfterIdfaConsent);
    consents.consentChanged.Subscribe([](ConsentType changed) {
        if (changed == ConsentType::Legal) SetConsent();
    });

    // A user who was already asked counts as decided even if the status is still Unknown, and is
    // then treated as not having consented. Otherwise the start waits for a Legal change or a
    // failed request.
    if (consents.GetConsentStatus(AlmaxInitializer::usercentricsTemplateId) != ConsentStatus::Unknown ||
        consents.DidAskForConsent(ConsentType::Legal)) {
        SetConsent();
    } else {
        consents.askForConsentFailed.Subscribe([] {
            if (Consents().DidAskForConsent(ConsentType::Legal)) SetConsent();
        });
    }
}

void AwaitConsent() {
    const auto consents = followedConsents = Core::GetService<IConsentService>();
    if (!consents) return;
    const std::vector<Consent> identifier = consents->GetConsents(ConsentType::AdvertisingIdentifier);
    // The first entry decides; an empty list is handled like an Unknown status and waits for the
    // change event.
    if (!identifier.empty() && identifier.front().status != ConsentStatus::Unknown) {
        AfterIdfaConsent(ConsentType::AdvertisingIdentifier);
    } else {
        consents->consentChanged.Subscribe(&AfterIdfaConsent);
    }
}

void AttributionInit() {
    attributionKnown = true;
    // Without an attribution service the SDK starts with no user id, rather than waiting for one
    // forever.
    if (const auto attribution = Core::GetService<IAttributionService>()) {
        Sdk().SetUserId(attribution->UniqueDeviceId());
    }
    InitApplovinWhenAllowed();
}

void AwaitAttribution() {
    const auto attribution = Core::GetService<IAttributionService>();
    if (!attribution || attribution->IsAttributionProviderStarted()) {
        AttributionInit();
    } else {
        attribution->attributionProviderStarted.Subscribe(&AttributionInit);
    }
}

/// A restart of the framework replaces the services, and the subscriptions end with the old ones.
void FollowServices() {
    if (followedConsents) return;
    AwaitConsent();
    if (!attributionKnown) AwaitAttribution();
}

void OnSdkInitialized() {
    initializationComplete = true;
    if (Core::GetConfigNode<AlmaxConfigNode>()->showMediationDebugOnStart) Sdk().ShowMediationDebugger();
    Log::Info("[AlmaxInitializer] SDK Initialized");
    // The queue is emptied before the callbacks run, so each one runs once and a callback may call
    // EnsureInitialization again without disturbing the loop.
    for (const auto& callback : std::exchange(deferredInitializationCallbacks, {})) Guarded(callback);
}

}  // namespace

void AlmaxInitializer::EnsureInitialization(std::function<void()> onCompleted) {
    if (initializationComplete) {
        if (onCompleted) onCompleted();
        return;
    }
    if (onCompleted) deferredInitializationCallbacks.push_back(std::move(onCompleted));
    // The flag is never lowered, so the setup below happens once and later callers only join the
    // queue.
    if (std::exchange(initializaitonInProgress, true)) return;

    const auto config = Core::GetConfigNode<AlmaxConfigNode>();
    Sdk().SetSdkKey(config->appLovinId);
    Sdk().SetVerboseLogging(config->enableMediationLogs);
    if (!config->enableMediationLogs) Sdk().SetExtraParameter("disable_all_logs", "true");
    Sdk().initialized.Subscribe(&OnSdkInitialized);
    Log::Info("[AlmaxInitializer] Initializing the SDK");
    Core::initializationSucceeded.Subscribe(&FollowServices);
    // This must come last: if consent and attribution are already known, it starts the SDK
    // immediately, and the key, the log settings and the initialized handler have to be in place
    // by then.
    FollowServices();
}

}  // namespace sw::Halvex::Advertisements
