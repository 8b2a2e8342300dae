/*
 * Gives the payment client its shared groundwork: addresses, request headers, stored ids, masked
 * logging and the error messages sent to the page. App id, test id and debug switch are read from
 * `ZBDController` at each call, so a change there takes effect at once. Ids that are read back are
 * registered with `KeepSecret` before they are returned, and the debug log masks whatever has been
 * registered. Failed requests become records that are written as JSON for the web view.
 */
#include "rewards/accounts/payment/zbd_utils.h"

#include "base/format.h"
#include "base/text.h"
#include "engine/log/engine_log.h"
#include "engine/settings.h"
#include "engine/storage/preferences.h"
#include "engine/system/app_info.h"
#include "engine/system/device.h"
#include "rewards/accounts/payment/zbd_constants.h"
#include "rewards/accounts/payment/zbd_controller.h"
#include "rewards/accounts/payment/zbd_modal_controller.h"
#include "rewards/accounts/payment/zbd_utilities.h"
#include "rewards/core/util/encryption.h"
#include "rewards/core/util/secret_mask.h"

namespace sw::ZBD {
namespace {

using TindraWeb3SDK::Encryption;

// The app token is part of the key, so the ids of two apps are stored apart. Changing this format
// would make ids already stored unreachable.
std::string UserDetailsKey() {
    return Format("{0}:{1}", ZBDConstants::USER_DETAILS_KEY, Utils::GetAppToken());
}

std::string TestUserId() {
    const auto controller = ZBDController::Instance();
    return controller ? controller->sdkTestUserId : "";
}

// Registers the value before handing it out, so no caller can log it ahead of the masking.
std::string ReadSecret(std::string_view key) {
    std::string value = Encryption::GetString(key);
    Utils::KeepSecret(value);
    return value;
}

// Empty stays empty, so the log still shows whether there was an id.
std::string Masked(std::string_view secret) {
    return secret.empty() ? "" : "***";
}

void WriteDebugLine(LogKind kind, std::string_view text) {
    const auto controller = ZBDController::Instance();
    if (controller && controller->debug) {
        EngineLog::Write({.text = "ZBD: " + TindraWeb3SDK::MaskSecrets(text), .kind = kind});
    }
}

HttpRequest JsonRequest(std::string method, std::string url) {
    HttpRequest request{.url = std::move(url), .method = std::move(method), .timeout = Utils::requestTimeoutSeconds};
    Utils::SetInfoHeaders(request);
    request.headers.Set("Content-Type", "application/json");
    return request;
}

// A blank body skips the parser, and a JSON null parses to an empty optional; both are logged as
// null. Malformed text is caught as a `FormatError`. Each of these ends in "unknown error", so the
// page gets a message whatever the body held.
ZBDWebViewError ErrorOf(std::string_view body) {
    try {
        if (const auto error = IsBlank(body) ? std::nullopt : FromJsonText<std::optional<ZBDWebViewError>>(body)) {
            return *error;
        }
        Utils::ZBDLogError("response error was null");
    } catch (const FormatError& error) {
        Utils::ZBDLogError(Format("json parse error {0}", error));
    }
    return {.message = "unknown error"};
}

}  // namespace

std::string Utils::GetBaseUrl() {
    // A stored preference overrides the address from the settings.
    return Preferences::GetString(ZBDConstants::BASE_URL_KEY, Settings::Get(ZBDConstants::API_URL_SETTING));
}

std::string Utils::GetSDKServerUrl() {
    return Preferences::GetString(ZBDConstants::SDK_SERVER_URL_KEY, Settings::Get(ZBDConstants::WEB_APP_URL_SETTING));
}

std::string Utils::GetAppToken() {
    return ZBDController::Instance()->appId;
}

void Utils::SetInfoHeaders(HttpRequest& request) {
    request.headers.Set("app-token", GetAppToken());
    request.headers.Set("sdk-version", ZBDConstants::VERSION_NUM);
    request.headers.Set("sdk-device-id", Device::UniqueId());
    request.headers.Set("linkedId", ZBDUtilities::GetSupportId());
    request.headers.Set("zbd-os-version", AppInfo::platformName);
}

// The payload must already be JSON text: it is sent as given, under a JSON content type.
HttpRequest Utils::CreatePOSTRequest(std::string url, std::string payload) {
    HttpRequest request = JsonRequest("POST", std::move(url));
    request.body = std::move(payload);
    return request;
}

HttpRequest Utils::CreateGETRequest(std::string url, const QueryParameters& queryParams) {
    // The question mark is added without looking at the address, which therefore must not carry a
    // query yet.
    if (!queryParams.empty()) url += "?" + BuildQuery(queryParams);
    return JsonRequest("GET", std::move(url));
}

std::string Utils::GetUserDetailsId() {
    // A test id takes precedence over the stored one. It bypasses `ReadSecret`, so it has to be
    // registered here.
    if (std::string testId = TestUserId(); !testId.empty()) {
        EngineLog::Info("GetUserDetailsId: sdkTestUserId is not null or empty so returning");
        KeepSecret(testId);
        return testId;
    }
    std::string id = ReadSecret(UserDetailsKey());
    EngineLog::Info("GetUserDetailsId: " + Masked(id));
    return id;
}

void Utils::SetUserDetailsId(const std::string& id) {
    // While a test id is set the stored id is left alone, and it applies again once the test id is
    // cleared.
    if (!TestUserId().empty())
        return EngineLog::Info("SetUserDetailsId: sdkTestUserId is not null or empty so skipping");
    EngineLog::Info("SetUserDetailsId setting user details id: " + Masked(id));
    Encryption::SetString(UserDetailsKey(), id);
}

// The log masks it, as it does the details id.
std::string Utils::GetUserZBDId() {
    std::string id = Preferences::GetString(ZBDConstants::USER_ZBD_ID_KEY);
    if (!id.empty()) KeepSecret(id);
    return id;
}

void Utils::SetUserZBDId(std::string_view id) {
    if (!id.empty()) KeepSecret(id);
    Preferences::SetString(ZBDConstants::USER_ZBD_ID_KEY, id);
}

std::string Utils::GetRequestId() {
    return ReadSecret(ZBDConstants::REQUEST_ID_KEY);
}

void Utils::KeepSecret(std::string_view value) {
    TindraWeb3SDK::RememberSecret(value);
    // Inside an address a secret appears encoded: a/b is logged as a%2Fb, which the plain form
    // would not match.
    TindraWeb3SDK::RememberSecret(PercentEncode(value));
}

void Utils::ZBDLog(std::string_view text) {
    WriteDebugLine(LogKind::Log, text);
}

void Utils::ZBDLogError(std::string_view text) {
    WriteDebugLine(LogKind::Error, text);
}

bool Utils::ReportMaintenance(const HttpResponse& response) {
    if (response.status != ZBDConstants::MAINTENANCE_STATUS) return false;
    ZBDLogError(Format("Error 503: {0}", ZBDConstants::MAINTENANCE_MESSAGE));
    return true;
}

// The escaped quotes make the result fit for a script literal, not for a JSON parser: can't
// becomes can\'t, and the script reads it back as can't.
std::string Utils::HandleError(const HttpResponse& response, std::string eventType) {
    ZBDLogError(Format("error: {0}", response.status));
    const ZBDWebViewResponse message{std::move(eventType), response.status, ErrorOf(response.body)};
    // The plug-in puts the message between single quotes in a script.
    std::string text = Replace(Write(message), "'", "\\'");
    ZBDLogError("error: " + text);
    return text;
}

void Utils::SendSignUpError(int statusCode, std::string errorMessage) {
    const std::string text = Write(ZBDWebViewResponse{"signup", statusCode, {.message = std::move(errorMessage)}});
    // Logged before sending, so the error is on record even when the page is not ready and the
    // message is dropped.
    ZBDLogError("error: " + text);
    ZBDModalController::Instance()->SendWebViewMessage(text);
}

}  // namespace sw::ZBD
