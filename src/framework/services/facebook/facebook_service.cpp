/*
 * Drives the Facebook SDK for the game: it starts the SDK when settings and consent allow, passes
 * consents on, and forwards events, logins, graph calls and dialogs. Starting is asynchronous:
 * InitializeSdk hands over the settings, and OnInitComplete later sets the consents, activates the
 * app and sends what SendOrQueue has kept. A consent change either tries the start again or
 * updates the running SDK. Answers come back through callbacks that build a typed record from the
 * SDK's raw answer.
 */
#include "framework/services/facebook/facebook_service.h"

#include "framework/core/core.h"
#include "framework/core/service_declaration.h"
#include "framework/logging/log.h"
#include "framework/services/advertising_id/advertising_id.h"
#include "framework/services/facebook/facebook_config_node.h"
#include "platform/sdk.h"

namespace sw::Halvex {
namespace {

constexpr const char* serviceName = "FacebookService";
constexpr const char* usercentricsServiceId = "ocv9HNX_g";
constexpr const char* facebookNotInitializedMessage =
    "Facebook is not Initialized, check if method is not invoked too fast and if configuration is correct.";

Platform::FacebookSdk& Sdk() {
    return Platform::Sdk<Platform::FacebookSdk>();
}

/// Warns when it is not.
bool IsReadyFor(const char* operation) {
    if (Sdk().IsInitialized()) return true;
    Log::WarningFormat("{0} :: {1} :: {2}", serviceName, operation, facebookNotInitializedMessage);
    return false;
}

// Record is deduced from the callback's signature, so ShareLink gets a ShareResult and Invite an
// InviteResult without naming them. The record is a temporary built for one call: a callback that
// wants to keep anything must copy it. With an empty callback no record is built.
template <class Record>
Platform::FacebookSdk::Callback AsRecord(std::function<void(const Record&)> callback) {
    return [callback = std::move(callback)](const Platform::FacebookAnswer& answer) {
        if (callback) callback(Record(answer));
    };
}

/// The SDK starts once in a process, and keeps its callbacks when a restart replaces the service.
template <class... Args>
std::function<void(Args...)> OnRunningService(void (FacebookService::*method)(Args...)) {
    // Only the method pointer is captured, and the service is looked up at each call; when none is
    // running, the call is dropped.
    return [method](Args... args) {
        if (const Ref service = Core::GetService<FacebookService>()) (*service.*method)(args...);
    };
}

}  // namespace

// OnInitialize fetches the consent service and may read the advertising status at once, so that
// service has to be up earlier.
void FacebookService::Describe(TypeBuilder<FacebookService>& type) {
    DescribeService<IFacebookService>(type).After<IConsentService, IAdvertisingIdService>();
}

void FacebookService::OnInitialize() {
    configNode = Core::GetConfigNode<FacebookConfigNode>();
    consentService = Core::GetService<IConsentService>();
    consentService->askForConsentFailed.Subscribe(this, &FacebookService::ConsentFailed);
    consentService->consentChanged.Subscribe(this, &FacebookService::ConsentChanged);
    if (!IsSdkInitialized()) InitializeSdkIfAllowed();
}

void FacebookService::OnDeinitialize() {
    if (!consentService) return;
    consentService->askForConsentFailed.UnsubscribeAll(this);
    consentService->consentChanged.UnsubscribeAll(this);
}

bool FacebookService::IsSdkInitialized() const {
    return Sdk().IsInitialized();
}

bool FacebookService::IsLoggedIn() const {
    return Sdk().IsLoggedIn();
}

void FacebookService::InitializeSdkIfAllowed() {
    // The setting is tested first, so with automatic start off the consent is neither read nor
    // warned about, and the game has to call InitializeSdk itself.
    if (configNode->initializeAutomatically && HasAdvertisingIdConsents()) InitializeSdk();
}

void FacebookService::InitializeSdk() {
    // A second call does nothing, both while the start is under way and after it.
    if (IsSdkInitialized() || initStarted) return;
    if (!configNode) throw InvalidOperationError("The Facebook service has not started.");
    // Set before Init: should the SDK answer within that call, OnInitComplete clears the flag, and
    // setting it afterwards would leave it on.
    initStarted = true;
    Sdk().Init({.appId = configNode->appId,
                .clientToken = configNode->clientToken,
                .cookie = configNode->cookie,
                .logging = Log::CanDisplayLog(Severity::Info),
                .status = configNode->status,
                .xfbml = configNode->xfbml,
                .frictionlessRequests = true,
                .webLocale = "en_US",
                .onHide = OnRunningService(&FacebookService::OnHide),
                .onInitComplete = OnRunningService(&FacebookService::OnInitComplete)});
}

void FacebookService::OnInitComplete() {
    Log::InfoFormat("{0} :: {1}", serviceName, "OnInitComplete");
    initStarted = false;
    // The consents come first, so that activation and the queued events already run under them.
    SetConsents();
    Sdk().ActivateApp();
    // The exchange empties the queue before the first event goes out, and the events are sent in
    // the order they were logged.
    for (const FbEvent& event : std::exchange(eventsQueue, {})) {
        Sdk().LogAppEvent(event.eventName, event.eventValue, event.parameters);
    }
    sdkInitialized.Raise();
}

// The flag tells of the game's visibility, not the view's: false means a Facebook view is about to
// cover the game, true that it has gone.
void FacebookService::OnHide(bool isGameShown) {
    Log::InfoFormat("{0} :: {1} :: {2}", serviceName, "OnHide", isGameShown);
    (isGameShown ? viewClosed : viewWillShow).Raise();
}

void FacebookService::ConsentChanged(ConsentType kind) {
    // Before the start only the advertising consent matters, since it can release a waiting start.
    // A legal change needs no handling then: OnInitComplete reads the current status of both.
    if (!IsSdkInitialized()) {
        if (kind == ConsentType::AdvertisingIdentifier) InitializeSdkIfAllowed();
    } else if (kind == ConsentType::Legal) {
        SetLegalConsent();
    } else if (kind == ConsentType::AdvertisingIdentifier) {
        SetAdvertisingIdConsent();
    }
}

void FacebookService::ConsentFailed(const std::string& error) {
    Log::InfoFormat("{0} :: {1} :: {2}", serviceName, "ConsentFailed", error);
}

ConsentStatus FacebookService::AdvertisingIdStatus() const {
    return consentService->GetConsents(ConsentType::AdvertisingIdentifier).at(0).status;
}

// Anything but Unknown counts as an answer. Denied lets the SDK start, and SetAdvertisingIdConsent
// then turns tracking off; Unavailable lets it start too, with a warning.
bool FacebookService::HasAdvertisingIdConsents() const {
    const ConsentStatus status = AdvertisingIdStatus();
    if (status == ConsentStatus::Unavailable) {
        Log::WarningFormat(
            "{0} :: {1} :: Advertising ID Consent Status Unavailable. Check Consent Service configuration, Facebook "
            "required Advertising Id consent for proper working.",
            serviceName, "HasAdvertisingIdConsents");
    }
    return status != ConsentStatus::Unknown;
}

void FacebookService::SetConsents() {
    SetLegalConsent();
    SetAdvertisingIdConsent();
}

// Automatic event logging is on for Granted alone; any other status, an undecided one included,
// switches it off.
void FacebookService::SetLegalConsent() {
    const ConsentStatus status = consentService->GetConsentStatus(usercentricsServiceId);
    Log::InfoFormat("{0} :: {1} :: {2}", serviceName, "SetLegalConsent", status);
    if (status == ConsentStatus::Granted) Sdk().SetDataProcessingOptions({});
    Sdk().SetAutoLogAppEventsEnabled(status == ConsentStatus::Granted);
}

void FacebookService::SetAdvertisingIdConsent() {
    const ConsentStatus status = AdvertisingIdStatus();
    Log::InfoFormat("{0} :: {1} :: {2}", serviceName, "SetAdvertisingIdConsent", status);
    // Only Granted and Denied are decisions; for any other status the SDK keeps the tracking
    // setting it has.
    if (status == ConsentStatus::Granted || status == ConsentStatus::Denied) {
        Sdk().SetAdvertiserTrackingEnabled(status == ConsentStatus::Granted);
    }
}

// Sends the event now, or keeps it for OnInitComplete. A queued event also leaves a warning under
// the caller's name, which is why `operation` is passed along.
void FacebookService::SendOrQueue(const char* operation, FbEvent event) {
    if (IsReadyFor(operation)) {
        Sdk().LogAppEvent(event.eventName, event.eventValue, event.parameters);
    } else {
        eventsQueue.push_back(std::move(event));
    }
}

void FacebookService::LogEvent(const std::string& logEventName, std::optional<float> valueToSum,
                               const Platform::ValueMap& parameters) {
    SendOrQueue("LogEvent", {logEventName, valueToSum, parameters});
}

void FacebookService::LogLevelEvent(int level) {
    SendOrQueue("LogLevelEvent", {"fb_mobile_level_achieved", {}, {{"fb_level", level}}});
}

// Success travels as a number, 1 for true and 0 for false.
void FacebookService::LogCompletedTutorial(const std::string& contentId, bool success) {
    SendOrQueue("LogCompletedTutorial",
                {"fb_mobile_tutorial_completion", {}, {{"fb_content_id", contentId}, {"fb_success", success ? 1 : 0}}});
}

void FacebookService::LogSpentCreditsEvent(const std::string& contentId, const std::string& contentType,
                                           float totalValue) {
    SendOrQueue(
        "LogSpentCreditsEvent",
        {"fb_mobile_spent_credits", totalValue, {{"fb_content_id", contentId}, {"fb_content_type", contentType}}});
}

void FacebookService::LogPurchase(float purchaseValue, const std::string& currency,
                                  const Platform::ValueMap& parameters) {
    if (IsReadyFor("LogPurchase")) Sdk().LogPurchase(purchaseValue, currency, parameters);
}

void FacebookService::FacebookLogin(const std::vector<std::string>& permissions, bool readPermission,
                                    LoginCallback callback) {
    if (!IsReadyFor("FacebookLogin")) return;
    // The login state is read when the answer arrives, not when the login is asked for, so the
    // record shows the outcome.
    const auto answered = [callback = std::move(callback)](const Platform::FacebookAnswer& answer) {
        if (callback) callback(Facebook::LoginResult(answer, Sdk().IsLoggedIn()));
    };
    if (readPermission) {
        Sdk().LogInWithReadPermissions(permissions, answered);
    } else {
        Sdk().LogInWithPublishPermissions(permissions, answered);
    }
}

void FacebookService::FacebookLogout() {
    if (IsReadyFor("FacebookLogout")) Sdk().LogOut();
}

void FacebookService::GraphApiCall(const std::string& query, Platform::HttpMethod httpMethod,
                                   const Platform::WebForm& form, GraphApiCallback callback) {
    if (IsReadyFor("GraphApiCall")) Sdk().Api(query, httpMethod, form, AsRecord(std::move(callback)));
}

void FacebookService::ShareLink(const std::string& link, std::function<void(Facebook::IShareResult&)> callback) {
    if (IsReadyFor("ShareLink")) Sdk().ShareLink(link, "", "", std::nullopt, AsRecord(std::move(callback)));
}

void FacebookService::Invite(const std::string& message, std::function<void(Facebook::IInviteResult&)> callback) {
    if (IsReadyFor("Invite")) Sdk().AppRequest(message, AsRecord(std::move(callback)));
}

}  // namespace sw::Halvex
