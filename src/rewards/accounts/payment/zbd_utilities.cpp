/*
 * Queries the payment service for region support, a sign-up challenge and the player's summary,
 * and offers a few helpers that need no request. A query sends its request through `Get`, turns a
 * failed response into a record with `success` false and a message, and passes a good body through
 * `ReadAnswer`. The callback variants hand the matching task to `Deliver`. `GetUserStatus` derives
 * its result from the summary, while `GetUserStatusAsync` uses the ids that `Utils` has stored.
 * The component's one piece of state limits how often a failed summary is sent to analytics.
 */
#include "rewards/accounts/payment/zbd_utilities.h"

#include "base/format.h"
#include "base/random.h"
#include "engine/log/engine_log.h"
#include "engine/system/device.h"
#include "platform/payment_plugin.h"
#include "platform/plugin_bridge.h"
#include "rewards/accounts/payment/zbd_analytics_controller.h"
#include "rewards/accounts/payment/zbd_constants.h"
#include "rewards/accounts/payment/zbd_utils.h"

namespace sw::ZBD {
namespace {

constexpr std::size_t supportIdLength = 8;
constexpr auto unreachableMessage = "error checking region, region not supported or network connection error";

// Not a coroutine itself: the request and its headers are complete before the task is returned, so
// a missing `ZBDController` shows up at the call.
Task<HttpResponse> Get(std::string url) {
    HttpRequest request{.url = std::move(url)};
    Utils::SetInfoHeaders(request);
    return Http::Send(std::move(request));
}

void SendFunctionError(const char* functionName, int status, std::string platformMessage) {
    ZBDAnalyticsController::Send({.eventName = ZBDConstants::SDK_FUNCTION_ERROR,
                                  .functionName = functionName,
                                  .httpStatusCode = status,
                                  .platformMessage = std::move(platformMessage)});
}

/// Gives the message for the caller.
std::string ReportFailure(const char* functionName, const HttpResponse& response) {
    // Comes before the maintenance check, so a 503 is sent to analytics as well.
    SendFunctionError(functionName, response.status, response.error);
    if (Utils::ReportMaintenance(response)) return ZBDConstants::MAINTENANCE_MESSAGE;
    Utils::ZBDLogError("Region Error: " + response.error);
    return unreachableMessage;
}

// Turns an unreadable body, or a success without `data`, into a failure: {"success":true} alone
// comes back with `success` false. A refusal without `data` passes through and keeps the service's
// own message.
template <class Answer>
Answer ReadAnswer(std::string_view body) {
    const std::optional<Answer> answer = Utils::Read<Answer>(body);
    if (!answer || (answer->success && !answer->data)) return {.message = "the answer could not be read"};
    return *answer;
}

}  // namespace

void ZBDUtilities::OnCreated() {
    // The first component created stays the instance; a later one does not replace it.
    if (!instance) instance = this;
}

void ZBDUtilities::CheckRegion(std::function<void(const ZBDIPAddressResponse&)> callback) {
    // The callback must not be empty, since `Deliver` calls it unchecked once the answer is in.
    Deliver(CheckRegionAsync(), std::move(callback));
}

Task<ZBDIPAddressResponse> ZBDUtilities::CheckRegionAsync() {
    // The token is encoded because it is one segment of the path: a/b becomes a%2Fb instead of
    // splitting in two.
    const HttpResponse response = co_await Get(
        Format("{0}/api/v1/rewards/apps/{1}/supported", Utils::GetBaseUrl(), PercentEncode(Utils::GetAppToken())));
    // Only maintenance keeps its status, so a caller can tell it from the rest: 503 stays 503,
    // while 404 becomes 0.
    if (!response.Succeeded()) {
        co_return {.message = ReportFailure(ZBDConstants::SDK_FUNCTION_NAME_SUPPORTED, response),
                   .statusCode = response.status == ZBDConstants::MAINTENANCE_STATUS ? response.status : 0};
    }
    Utils::ZBDLog("region res:" + response.body);
    co_return ReadAnswer<ZBDIPAddressResponse>(response.body);
}

void ZBDUtilities::GetToken(std::function<void(const ZBDGetTokenResponse&)> callback) {
    Deliver(GetTokenAsync(), std::move(callback));
}

Task<ZBDGetTokenResponse> ZBDUtilities::GetTokenAsync() {
    // The challenge comes from the SDK server, not from the base address that the other two
    // queries use.
    const std::string url = Utils::GetSDKServerUrl() + "/api/v1/challenge";
    Utils::ZBDLog("get token url: " + url);
    const HttpResponse response = co_await Get(url);
    if (!response.Succeeded()) co_return {.message = ReportFailure(ZBDConstants::SDK_FUNCTION_NAME_TOKEN, response)};
    Utils::ZBDLog("get token res:" + response.body);
    co_return ReadAnswer<ZBDGetTokenResponse>(response.body);
}

void ZBDUtilities::GetUserSummary(std::function<void(const ZBDUserSummary&)> summaryAction) {
    Deliver(GetUserSummaryAsync(), std::move(summaryAction));
}

Task<ZBDUserSummary> ZBDUtilities::GetUserSummaryAsync() {
    const std::string id = Utils::GetUserDetailsId();
    if (id.empty()) co_return {.message = "user has not signed up yet"};

    const HttpResponse response =
        co_await Get(Format("{0}/api/v2/rewards/users/{1}/summary", Utils::GetBaseUrl(), PercentEncode(id)));
    // Checked ahead of the general failure, so maintenance is not sent to analytics and does not
    // use up the single report below.
    if (Utils::ReportMaintenance(response)) co_return {.message = ZBDConstants::MAINTENANCE_MESSAGE};
    if (!response.Succeeded()) {
        // `std::exchange` returns the old value while setting the flag, so of three failures in a
        // row the first alone is sent. Nothing here resets it.
        if (!std::exchange(didSendSummaryAnalyticsError, true)) {
            SendFunctionError(ZBDConstants::SDK_FUNCTION_NAME_SUMMARY, response.status, response.body);
        }
        Utils::ZBDLogError("Get User Summary Error: " + response.error);
        co_return {};
    }
    Utils::ZBDLog("summary res:" + response.body);
    Utils::ZBDLog(response.body);
    co_return ReadAnswer<ZBDUserSummary>(response.body);
}

Task<ZBDUserStatusResponse> ZBDUtilities::GetUserStatus() {
    if (Utils::GetUserDetailsId().empty()) {
        EngineLog::Info("GetUserStatus: user not signed up");
        co_return {.data = ZBDUserStatus{ZBDConstants::UNLINKED_STATUS}};
    }
    const ZBDUserSummary summary = co_await GetUserSummaryAsync();
    if (!summary.success) co_return {.message = summary.message};
    // `data` needs no test here, because `ReadAnswer` does not let a successful summary through
    // without it.
    const bool hasAccount = !summary.data->user.username.empty();
    co_return {.success = true,
               .data = ZBDUserStatus{hasAccount ? ZBDConstants::ZBD_LINKED_STATUS : ZBDConstants::LINKED_STATUS}};
}

ZBDUserStatus ZBDUtilities::GetUserStatusAsync() {
    // The later check wins, so the service's own id outranks the rewards id: both ids, or the
    // second alone, give `ZBD_LINKED_STATUS`, the first alone gives `LINKED_STATUS`, and neither
    // leaves `UNLINKED_STATUS`.
    ZBDUserStatus result{ZBDConstants::UNLINKED_STATUS, Utils::GetUserDetailsId(), Utils::GetUserZBDId()};
    if (!result.rewardsUserId.empty()) result.status = ZBDConstants::LINKED_STATUS;
    if (!result.zbdUserId.empty()) result.status = ZBDConstants::ZBD_LINKED_STATUS;
    return result;
}

std::string ZBDUtilities::GetSupportId() {
    // An id shorter than eight characters is returned whole. `Utils::SetInfoHeaders` sends the
    // same value as `linkedId`, so changing the length changes the requests too.
    return Device::UniqueId().substr(0, supportIdLength);
}

void ZBDUtilities::ShowAlert(const std::string& title, const std::string& message) {
    try {
        Platform::PluginClass(Platform::paymentUtilsClassName)
            .Call("showAlert", Platform::CurrentActivity(), title, message);
    } catch (const Platform::PluginError& error) {
        EngineLog::Info(Format("Exception showing alert: {0}", error));
    }
}

std::string ZBDUtilities::GenerateRandomID(int length) {
    // Leaves out I, O, l, 0, 1 and 5, which leaves 56 characters.
    constexpr std::string_view alphabet = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz2346789";
    std::string id;
    // The size is one past the last index, so `Range` has to exclude its upper bound: 0 to 55
    // here. A length of zero or less gives an empty id.
    for (int i = 0; i < length; ++i) id += alphabet[Random::Range(0, static_cast<int>(alphabet.size()))];
    return id;
}

ZBDDeviceInfo ZBDUtilities::GetDeviceInfo() {
    // Both memory fields receive the same figure, and a battery status other than `Charging`
    // counts as not charging.
    const DeviceFacts& device = Device::Facts();
    return {.deviceName = device.name,
            .deviceModel = device.model,
            .operatingSystem = device.operatingSystem,
            .systemMemorySize = device.memoryMegabytes,
            .processorType = device.processor,
            .processorCount = device.processorCount,
            .systemMemory = device.memoryMegabytes,
            .graphicsDeviceName = device.graphicsName,
            .graphicsDeviceVersion = device.graphicsVersion,
            .supportsGyroscope = device.hasGyroscope,
            .supportsAccelerometer = device.hasAccelerometer,
            .batteryLevel = device.batteryLevel,
            .batteryCharging = device.batteryStatus == BatteryStatus::Charging};
}

}  // namespace sw::ZBD
