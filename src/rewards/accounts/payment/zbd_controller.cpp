#include "rewards/accounts/payment/zbd_controller.h"

#include "base/format.h"
#include "base/text.h"
#include "engine/scene/scene.h"
#include "engine/settings.h"
#include "engine/storage/preferences.h"
#include "engine/system/app_info.h"
#include "engine/system/deep_links.h"
#include "rewards/accounts/payment/owed_rewards.h"
#include "rewards/accounts/payment/zbd_analytics_controller.h"
#include "rewards/accounts/payment/zbd_constants.h"
#include "rewards/accounts/payment/zbd_modal_controller.h"
#include "rewards/accounts/payment/zbd_utilities.h"
#include "rewards/accounts/payment/zbd_utils.h"

namespace sw::ZBD {
namespace {

struct RewardRefusal {
    static void Describe(TypeBuilder<RewardRefusal>& type) {
        type.Field("message", &RewardRefusal::message);
        type.Field("needsAuthentication", &RewardRefusal::needsAuthentication);
    }

    std::optional<std::string> message;
    bool needsAuthentication = false;
};

ZBDSendRewardResponse ReadRewardAnswer(const HttpResponse& response) {
    if (response.Succeeded()) {
        Utils::ZBDLog(response.body);
        if (const auto answer = Utils::Read<ZBDSendRewardResponse>(response.body)) return *answer;
    } else if (const auto refusal = Utils::Read<RewardRefusal>(response.body); refusal && refusal->message) {
        return {.message = *refusal->message, .needsAuthentication = refusal->needsAuthentication};
    }
    return {.message = response.body};
}

}  // namespace

void ZBDController::Describe(TypeBuilder<ZBDController>& type) {
    type.Base<Component>();
    type.Field("appId", &ZBDController::appId);
    type.Setter("appIdSetting", &ZBDController::SetAppIdFromSetting);
    type.Field("debug", &ZBDController::debug);
    type.Field("sdkTestUserId", &ZBDController::sdkTestUserId);
}

void ZBDController::SetAppIdFromSetting(const std::string& key) {
    appId = Settings::Get(key);
}

void ZBDController::OnCreated() {
    DeepLinks::received.Subscribe(this, &ZBDController::ProcessDeepLink);
    if (!AppInfo::isEditor) sdkTestUserId.clear();
    if (instance) return Object().Destroy();
    Scenes::KeepAcrossLoads(Object());
    instance = this;
    if (appId.empty()) Utils::ZBDLog("Please enter your App id");
    if (!DeepLinks::LaunchLink().empty()) ProcessDeepLink(DeepLinks::LaunchLink());
}

void ZBDController::OnStarted() {
    if (instance == this) OwedRewards::PayAll();
}

void ZBDController::DestroySelf() {
    Utils::ZBDLog("Destroyed self");
    instance = nullptr;
    Object().Destroy();
}

void ZBDController::SetUserId(std::string_view userId) {
    Preferences::SetString(ZBDConstants::CUSTOM_USERID_KEY, userId);
    RegisterCustomerId();
}

void ZBDController::RegisterCustomerId() {
    const std::string customerId = Preferences::GetString(ZBDConstants::CUSTOM_USERID_KEY);
    const std::string detailsId = Utils::GetUserDetailsId();
    if (detailsId.empty()) return Utils::ZBDLog("userDetailsId not set so skipping setting customer id");
    if (customerId.empty()) return Utils::ZBDLog("Customer user id not set");
    const std::string body = Utils::Write(ZBDCustomerUserId{customerId});
    Utils::ZBDLog("register customer user id payload:" + body);
    SendCustomerId(Format("{0}/api/v1/rewards/users/{1}/metadata", Utils::GetBaseUrl(), PercentEncode(detailsId)),
                   body);
}

Task<> ZBDController::SendCustomerId(std::string url, std::string body) {
    Utils::ZBDLog("register customer user id url:" + url);
    const HttpResponse response = co_await Http::Send(Utils::CreatePOSTRequest(url, body));
    if (response.Succeeded()) co_return Utils::ZBDLog("successfully set customer id");
    ZBDAnalyticsController::Send({.eventName = ZBDConstants::SDK_FUNCTION_ERROR,
                                  .functionName = ZBDConstants::SDK_FUNCTION_NAME_METADATA,
                                  .httpStatusCode = response.status,
                                  .platformMessage = response.body});
    Utils::ZBDLogError("error sending custom id " + response.body);
}

void ZBDController::SendReward(int amount, RewardCallback callback) {
    Spawn(this,
          [this, amount, callback = std::move(callback)] -> Task<> { callback(co_await SendRewardAsync(amount)); });
}

Task<ZBDSendRewardResponse> ZBDController::SendRewardAsync(int amount) {
    co_return (co_await SendRewardAsync({Utils::GetUserDetailsId(), amount}, {})).response;
}

Task<ZBDController::RewardAttempt> ZBDController::SendRewardAsync(ZBDSendRewardPayload payload, std::string requestId) {
    const std::string url = Utils::GetBaseUrl() + "/api/v1/rewards/limited-achievement/reward";
    HttpRequest request = Utils::CreatePOSTRequest(url, Utils::Write(payload));
    if (!requestId.empty()) request.headers.Set("Idempotency-Key", requestId);
    Utils::ZBDLog("send reward:" + url);
    const HttpResponse response = co_await Http::Send(std::move(request));

    RewardAttempt attempt{.response = ReadRewardAnswer(response)};
    const ZBDSendRewardResponse& result = attempt.response;
    // A refusal tells only with a status below 500: a server error may come after the work was done.
    attempt.isAnswered = response.Succeeded() ? Utils::Read<ZBDSendRewardResponse>(response.body).has_value()
                                              : response.failure == HttpFailure::Status && response.status < 500;
    attempt.mayHavePaid = !attempt.isAnswered && response.failure != HttpFailure::Connect &&
                          response.failure != HttpFailure::InvalidRequest;
    result.success ? Utils::ZBDLog("successfully sent reward")
                   : Utils::ZBDLogError("error sending reward " + response.body);
    ZBDAnalyticsController::Send({.eventName = ZBDConstants::SDK_REWARD_USER,
                                  .success = result.success,
                                  .httpStatusCode = response.status,
                                  .platformMessage = response.body});
    co_return attempt;
}

Task<ZBDUserSummary> ZBDController::GetUserSummary() {
    const ZBDUserSummary summary = co_await ZBDUtilities::Instance()->GetUserSummaryAsync();
    if (!summary.success) {
        Utils::ZBDLogError("user summary error " + summary.message);
        co_return currentSummaryResponse.value_or(summary);
    }
    Utils::ZBDLog("user summary success");
    Utils::ZBDLog("user summary data is " + Utils::Write(summary.data));
    currentSummaryResponse = summary;
    if (!summary.data->user.zbdUserId.empty()) Utils::SetUserZBDId(summary.data->user.zbdUserId);
    co_return summary;
}

void ZBDController::GetBalance(int rewardAmount, BalanceCallback callback) {
    Spawn(this, [this, rewardAmount, callback = std::move(callback)] -> Task<> {
        callback(co_await GetBalanceAsync(rewardAmount));
    });
}

Task<ZBDBalanceResponse> ZBDController::GetBalanceAsync(int rewardAmount) {
    const ZBDUserSummary summary = co_await ZBDUtilities::Instance()->GetUserSummaryAsync();
    if (!summary.success || !summary.data->limitedAchievement) co_return {.message = summary.message};
    const ZBDLimitedAchievementData& amounts = *summary.data->limitedAchievement;
    co_return {.success = true,
               .balance = amounts.rewardsBalance / millisatsPerSat,
               .withdrawalLimit = amounts.withdrawalLimit / millisatsPerSat,
               .canWithdraw = amounts.withdrawalLimit >= std::int64_t{amounts.rewardsBalance} + rewardAmount};
}

void ZBDController::ProcessDeepLink(const std::string& url) {
    Utils::ZBDLog("Deep Link URL: " + url);
    const std::optional<std::string> value = GetQueryParameter(url, "zbdlinked");
    Utils::ZBDLog(Format("Deep Link param: {0}", value));
    const auto modal = ZBDModalController::Instance();
    if (value != "true" || !modal || !modal->WebAppLoaded()) return;
    const std::string message = Utils::Write(ZBDSignUpWebViewResponse{.type = "linked"});
    Utils::ZBDLog("zbd linked so send message " + message);
    modal->SendWebViewMessage(message);
}

std::optional<std::string> ZBDController::GetQueryParameter(std::string_view url, std::string_view param) {
    const std::string name = std::string(param) + "=";
    for (; url.size() >= name.size(); url.remove_prefix(1)) {
        if (!EqualsIgnoreCase(url.substr(0, name.size()), name)) continue;
        url.remove_prefix(name.size());
        return std::string(url.substr(0, url.find('&')));
    }
    return std::nullopt;
}

}  // namespace sw::ZBD
