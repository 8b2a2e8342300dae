#include <nlohmann/json.hpp>

#include "base/format.h"
#include "engine/system/app_info.h"
#include "platform/sdk.h"
#include "rewards/accounts/payment/zbd_analytics_controller.h"
#include "rewards/accounts/payment/zbd_constants.h"
#include "rewards/accounts/payment/zbd_controller.h"
#include "rewards/accounts/payment/zbd_modal_controller.h"
#include "rewards/accounts/payment/zbd_utilities.h"
#include "rewards/accounts/payment/zbd_utils.h"
#include "rewards/core/util/encryption.h"

// The controller's initialisation chain and the sign-up at its end.
namespace sw::ZBD {
namespace {

constexpr auto signUpMessageType = "signup";
constexpr int statusOk = 200;

struct ZBDSignUp {
    static void Describe(TypeBuilder<ZBDSignUp>& type) {
        type.Field("requestId", &ZBDSignUp::requestId);
        type.Field("userInput", &ZBDSignUp::userInput);
        type.Field("rewardsAppName", &ZBDSignUp::rewardsAppName);
        type.Field("hardwareKeyData", &ZBDSignUp::hardwareKeyData);
        type.Field("sealedResults", &ZBDSignUp::sealedResults);
    }

    std::string requestId;
    std::string userInput;
    std::string rewardsAppName;
    Json hardwareKeyData;
    std::string sealedResults;
};

void SendInitSuccess() {
    ZBDAnalyticsController::Send({.eventName = ZBDConstants::SDK_INIT, .success = true});
}

void SendInitFailure(const std::string& errorMessage, const std::string& platformMessage = {}) {
    ZBDAnalyticsController::Send(
        {.eventName = ZBDConstants::SDK_INIT, .errorMessage = errorMessage, .platformMessage = platformMessage});
}

ZBDInitResponse LoggedFailure(std::string error, std::string type = {}) {
    Utils::ZBDLogError(error);
    return {.error = std::move(error), .type = std::move(type)};
}

Task<ZBDInitResponse> RequireSupportedRegion() {
    if (AppInfo::platformName != "Android" && AppInfo::platformName != "iOS") {
        co_return {.error = "Only ios and android platforms are supported"};
    }
    const ZBDIPAddressResponse region = co_await ZBDUtilities::Instance()->CheckRegionAsync();
    if (!region.success) {
        Utils::ZBDLog("region res success = false");
        SendInitFailure(region.message, region.message);
        co_return {.maintenance = region.statusCode == ZBDConstants::MAINTENANCE_STATUS, .error = region.message};
    }
    if (!region.data->isSupported) co_return LoggedFailure("ZBD SDK is not supported in your region", "region");
    Utils::ZBDLog("Region is supported");
    co_return {.success = true};
}

void TellPageOfSignUp(const ZBDSignUpResponse& answer) {
    const auto modal = ZBDModalController::Instance();
    if (!modal || !modal->WebAppLoaded()) return;
    Utils::ZBDLog("web app loaded so send sign up message");
    modal->SendWebViewMessage(Utils::Write(ZBDSignUpWebViewResponse{signUpMessageType, statusOk, answer}));
}

}  // namespace

void ZBDController::Init(InitCompletion initCompletion) {
    savedCompletion = initCompletion;
    Utils::ZBDLog("SupportId:" + ZBDUtilities::GetSupportId());
    if (initializing) return Utils::ZBDLog("Already initializing");
    initCompletionPublic = initCompletion;
    initializing = true;
    Utils::ZBDLog("initializing ZBD SDK");
    RunChain(std::move(initCompletion));
}

void ZBDController::Init(std::string_view userId, InitCompletion initCompletion) {
    SetUserId(userId);
    Init(std::move(initCompletion));
}

void ZBDController::ReInit() {
    initializing = false;
    Init(savedCompletion);
}

void ZBDController::TimeoutSignUp() {
    constexpr auto message = "timeout getting session token please reload the app";
    initializing = false;
    SendInitFailure(message);
    // A copy, since the completion may call `Init`.
    if (const InitCompletion completion = initCompletionPublic) completion({.error = message});
}

Task<> ZBDController::RunChain(InitCompletion completion) {
    ZBDInitResponse response;
    try {
        response = co_await StartService();
    } catch (const std::exception& error) {
        response = LoggedFailure(error.what());
    }
    initializing = false;
    if (completion) completion(response);
}

Task<ZBDInitResponse> ZBDController::StartService() {
    if (appId.empty()) co_return LoggedFailure("[ZBD] App Id not set in inspector");
    if (initialized || !sdkTestUserId.empty()) {
        SendInitSuccess();
        Utils::ZBDLog(initialized ? "ZBD SDK is already initialized" : "ZBD SDK is initialized for testing");
        initialized = true;
        co_return {.success = true};
    }
    ZBDInitResponse response = co_await RequireSupportedRegion();
    if (response.success) response = co_await IdentifyDevice();
    if (response.success) response = co_await AnswerChallenge();
    if (response.success) FinishStart();
    co_return response;
}

Task<ZBDInitResponse> ZBDController::IdentifyDevice() {
    const std::string supportId = ZBDUtilities::GetSupportId();
    Utils::ZBDLog("Got SupportId: " + supportId);
    const ZBDRequestIdResponse identity = co_await Platform::Sdk<Platform::DeviceIdentification>().Identify(supportId);
    requestIdResponse = identity;
    Utils::KeepSecret(identity.requestId);
    Utils::KeepSecret(identity.sealedResults);
    Utils::ZBDLog(JsonText(
        Json{{"requestId", identity.requestId}, {"sealedResults", identity.sealedResults}, {"error", identity.error}}));
    if (!identity.success) {
        ZBDUtilities::ShowAlert("oops", "This device could not be checked: " + identity.error);
        SendInitFailure(identity.error);
        co_return {.error = "Error getting request id " + identity.error};
    }
    SendInitSuccess();
    co_return {.success = true};
}

Task<ZBDInitResponse> ZBDController::AnswerChallenge() {
    Utils::ZBDLog("Getting token");
    const ZBDGetTokenResponse token = co_await ZBDUtilities::Instance()->GetTokenAsync();
    if (!token.success) co_return {.error = "Error getting token " + token.message};
    const std::string challenge = token.data->challenge;
    Utils::KeepSecret(challenge);
    Utils::ZBDLog("got token ***");

    auto* const attestation = Platform::FindSdk<Platform::KeyAttestation>();
    if (!attestation) co_return LoggedFailure("Key attestation is not available on this device");
    const Platform::AttestedKey key = co_await attestation->Attest(challenge);
    if (!key.success) {
        SendInitFailure(key.message, key.message);
        co_return {.error = key.message};
    }

    const TaskSource<ZBDStartEarningCallback> signUp;
    SignUp(challenge, ParseJson(key.hardwareKeyData), [signUp](const auto& result) { signUp.SetResult(result); });
    const ZBDStartEarningCallback result = co_await signUp.GetTask();
    co_return {.success = result.success, .userId = result.userId, .error = result.error};
}

void ZBDController::FinishStart() {
    TindraWeb3SDK::Encryption::SetString(ZBDConstants::REQUEST_ID_KEY, requestIdResponse->requestId);
    TindraWeb3SDK::Encryption::SetString(ZBDConstants::SEALED_RESULTS_KEY, requestIdResponse->sealedResults);
    initializing = false;
    initialized = true;
    Utils::ZBDLog("sign up and init success");
    ZBDModalController::Instance()->LoadWebView();
    Guarded(SendInitalizedEvent);
}

void ZBDController::SignUp(const std::string& authToken, const Json& hardwareKeyData, SignUpCallback callback) {
    signUpError.clear();
    const ZBDRequestIdResponse identity = requestIdResponse.value_or(ZBDRequestIdResponse());
    if (identity.requestId.empty()) {
        const std::string message = "request id not found " + identity.error;
        ZBDAnalyticsController::Send({.eventName = ZBDConstants::SDK_CREATE_REWARDS_USER, .errorMessage = message});
        Utils::ZBDLogError(message);
        return callback({.error = "request id not found"});
    }
    const std::string body =
        Utils::Write(ZBDSignUp{identity.requestId, authToken, appId, hardwareKeyData, identity.sealedResults});
    Utils::ZBDLog("sign up payload:" + body);
    SendSignUp(body, identity.requestId, std::move(callback));
}

Task<> ZBDController::SendSignUp(std::string body, std::string requestId, SignUpCallback callback) {
    const std::string url = Utils::GetBaseUrl() + "/api/v2/rewards/signup";
    Utils::ZBDLog("sign up url: " + url);
    const HttpResponse response = co_await Http::Send(Utils::CreatePOSTRequest(url, body));
    if (Utils::ReportMaintenance(response)) co_return callback({.error = ZBDConstants::MAINTENANCE_MESSAGE});

    ZBDSignUpResponse answer = Utils::Read<ZBDSignUpResponse>(response.body).value_or(ZBDSignUpResponse());
    const std::string id = answer.data ? answer.data->id : "";
    Utils::KeepSecret(id);
    if (!response.Succeeded() || answer.success == false || id.empty()) {
        ReportSignUpFailure(response);
        co_return callback(
            {.requestId = requestId, .error = answer.message.empty() ? "sign up error" : answer.message});
    }

    Utils::ZBDLog("sign up success:" + response.body);
    Utils::SetUserDetailsId(id);
    answer.requestId = requestId;
    TellPageOfSignUp(answer);
    ZBDAnalyticsController::Send({.eventName = ZBDConstants::SDK_CREATE_REWARDS_USER,
                                  .success = true,
                                  .httpStatusCode = response.status,
                                  .platformMessage = response.body});
    callback({.success = true});
    if (auto* identification = Platform::FindSdk<Platform::DeviceIdentification>()) identification->SignedUp();
    RegisterCustomerId();
    SignedInAction.Raise();
}

void ZBDController::ReportSignUpFailure(const HttpResponse& response) {
    const std::string message = Utils::HandleError(response, signUpMessageType);
    Utils::ZBDLogError("Setting sign up error:" + message);
    signUpError = message;
    SendSignUpError();
    ZBDAnalyticsController::Send({.eventName = ZBDConstants::SDK_CREATE_REWARDS_USER,
                                  .httpStatusCode = response.status,
                                  .platformMessage = message});
}

void ZBDController::SendSignUpError() {
    Utils::ZBDLog("sign up error:" + signUpError);
    if (signUpError.empty()) return;
    lastErrorMessage = std::exchange(signUpError, {});
    if (const auto modal = ZBDModalController::Instance()) modal->SendWebViewMessage(lastErrorMessage);
}

}  // namespace sw::ZBD
