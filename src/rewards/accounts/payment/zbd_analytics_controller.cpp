/*
 * Sends usage events to the events service and logs how each one went. A caller's event goes
 * through Send to the registered instance, where SendAnalytics copies it into a payload, adds
 * facts about the app and device, and hands it to Post. Ad events take a shorter way:
 * SendAdAnalytics fills in only the ad properties before Post. Payloads start in NewPayload, which
 * stamps them with the sessionId that OnCreated made, so the component must have been created
 * first.
 */
#include "rewards/accounts/payment/zbd_analytics_controller.h"

#include "base/format.h"
#include "base/guid.h"
#include "base/text.h"
#include "engine/settings.h"
#include "engine/storage/preferences.h"
#include "engine/system/app_info.h"
#include "engine/system/device.h"
#include "platform/payment_plugin.h"
#include "platform/plugin_bridge.h"
#include "rewards/accounts/payment/zbd_constants.h"
#include "rewards/accounts/payment/zbd_utils.h"

namespace sw::ZBD {
namespace {

constexpr double eventTimeoutSeconds = 5;

// Only an answer of 1 from the Java side counts as yes. A PluginError is logged and read as no, so
// a failing bridge costs this one property and not the event.
bool IsDeveloperMode() {
    try {
        return Platform::PluginClass(Platform::paymentUtilsClassName)
                   .Call<int>("isDevMode", Platform::CurrentActivity()) == 1;
    } catch (const Platform::PluginError& error) {
        Utils::ZBDLogError(Format("Exception checking is dev {0}", error));
        return false;
    }
}

// Fills the properties in place, one after another. If a call throws halfway, those set before it
// keep their values and the rest keep their defaults.
void DescribeAppAndDevice(ZBDAnalyticsProps& properties) {
    const DeviceFacts& device = Device::Facts();
    properties.application_id = AppInfo::PackageId();
    properties.sdk_version = ZBDConstants::VERSION_NUM;
    properties.version_number = AppInfo::Version();
    properties.fp_request_id = Utils::GetRequestId();
    properties.rewards_user_id = Utils::GetUserDetailsId();
    properties.platform = AppInfo::platformName;
    properties.device_model = device.model;
    properties.device_name = device.name;
    properties.operating_system = device.operatingSystem;
    properties.processor = device.processor;
    properties.system_memory = device.memoryMegabytes;
    properties.graphics_device = device.graphicsName;
    properties.unique_identifier = Device::UniqueId();
    properties.battery_level = device.batteryLevel;
    // The preference is kept as an integer: 0 gives false, any other number true.
    properties.ads_purchased = Preferences::GetInt(ZBDConstants::ADS_PURCHASED_KEY) != 0;
    properties.is_developer_mode = IsDeveloperMode();
}

}  // namespace

// The first component to be created becomes the sender. A later one returns before it gets a
// session id, so its own sessionId stays empty and Send never goes to it.
void ZBDAnalyticsController::OnCreated() {
    if (instance) return;
    instance = this;
    sessionId = NewGuid();
}

// Silent for a component that OnCreated turned away.
void ZBDAnalyticsController::OnDestroyed() {
    if (instance == this) Utils::ZBDLog("ZBD Analytics destroyed");
}

void ZBDAnalyticsController::Send(const ZBDAnalytics& event) {
    try {
        instance->SendAnalytics(event);
    } catch (const std::exception& error) {
        Utils::ZBDLogError(Format("Analytics error: {0}", error));
    }
}

// The event is logged whole, its payload field included, but that field is not copied into what is
// posted.
void ZBDAnalyticsController::SendAnalytics(const ZBDAnalytics& event) {
    Utils::ZBDLog(Utils::Write(event));
    ZBDAnalyticsPayload payload;
    try {
        payload = NewPayload(event.eventName);
        // Some values change name on the way out: errorMessage becomes sdk_error_message, and
        // httpStatusCode becomes platform_response_code.
        payload.properties.success = event.success;
        payload.properties.sdk_error_message = event.errorMessage;
        payload.properties.platform_response_code = event.httpStatusCode;
        payload.properties.platform_message = event.platformMessage;
        payload.properties.function_name = event.functionName;
        DescribeAppAndDevice(payload.properties);
    } catch (const std::exception& error) {
        Utils::ZBDLogError(Format("Exception caught in SendAnalyticsCont: {0}", error));
    }
    // Outside the try, so an event that was only partly described is still posted. If
    // GetUserDetailsId throws, for example, the event goes out with its name, outcome and
    // fp_request_id, but with battery_level 0 and is_developer_mode false, which then mean "not
    // filled in".
    Post(std::move(payload));
}

void ZBDAnalyticsController::SendAdStartAnalytics(ZBDAdType adType, ZBDAdTrigger trigger, const std::string& network) {
    SendAdAnalytics(ZBDConstants::SDK_AD_START, adType, trigger, network);
}

void ZBDAnalyticsController::SendAdFinishAnalytics(ZBDAdType adType, ZBDAdTrigger trigger, const std::string& network) {
    SendAdAnalytics(ZBDConstants::SDK_AD_FINISH, adType, trigger, network);
}

// DescribeAppAndDevice is not called here, so device properties stay empty and success stays false
// on ad events.
void ZBDAnalyticsController::SendAdAnalytics(std::string eventName, ZBDAdType adType, ZBDAdTrigger trigger,
                                             const std::string& network) {
    Utils::ZBDLog(Format("Send Ad Analytics: {0} {1}:{2}:{3}", eventName, adType, trigger, network));
    ZBDAnalyticsPayload payload = NewPayload(std::move(eventName));
    // The enumerator's name is what is sent, in lower case: Interstitial goes out as
    // "interstitial". Renaming an enumerator therefore changes the data.
    payload.properties.ad_format = ToLower(EnumName(adType));
    payload.properties.ad_trigger = ToLower(EnumName(trigger));
    payload.properties.ad_network = network;
    Post(std::move(payload));
}

// Puts the three ids both on the payload and in its properties, from the same locals, so that the
// two levels agree. Designated initializers must follow the order in which the records declare
// their fields.
ZBDAnalyticsPayload ZBDAnalyticsController::NewPayload(std::string eventName) const {
    const std::string appId = Utils::GetAppToken();
    const std::string deviceId = Device::UniqueId();
    return {.external_id = appId,
            .session_id = sessionId,
            .device_id = deviceId,
            .name = std::move(eventName),
            .properties = {.external_id = appId, .session_id = sessionId, .device_id = deviceId}};
}

// Takes the payload by value, so the coroutine owns it. The callers here drop the Task, so a
// failed response shows only in the log.
Task<> ZBDAnalyticsController::Post(ZBDAnalyticsPayload payload) {
    HttpRequest request = Utils::CreatePOSTRequest(Settings::Get(ZBDConstants::EVENTS_URL_SETTING) + "/api/v1/event",
                                                   Utils::Write(payload));
    request.timeout = eventTimeoutSeconds;
    // Logged before the send, because the request is moved away on the next line.
    Utils::ZBDLog("analytics payload:" + request.body);
    const HttpResponse response = co_await Http::Send(std::move(request));
    response.Succeeded() ? Utils::ZBDLog("analytics sent") : Utils::ZBDLogError("Analytics error: " + response.error);
}

}  // namespace sw::ZBD
