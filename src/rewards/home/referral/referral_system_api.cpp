/*
 * Calls the referral endpoints and turns each outcome into an optional. An operation first checks
 * the shared `cts`, then goes through `Get` or `Post`, which build the address with `UrlOf`, add
 * the home headers and give the pending request, with its two log lines, to `NothingOnFailure`.
 * The answer is either passed on whole or unwrapped to its inner `data`; in the second case
 * missing data is logged and becomes an empty optional. `cts` is static, so one `OnQuit` closes
 * every operation, and nothing here opens them again.
 */
#include "rewards/home/referral/referral_system_api.h"

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "engine/log/engine_log.h"
#include "rewards/accounts/currency/currency_manager.h"
#include "rewards/core/network/request_handler.h"
#include "rewards/home/api_arguments.h"

namespace sw::TindraWeb3SDK {
namespace {

// `path` is taken by value so that the coroutine owns the text while it is suspended on the
// request. Only the `data` member of the handler's answer is kept.
template <class T>
Task<std::optional<T>> GetData(std::string path) {
    co_return (co_await RequestHandler::DoGet<T>(ReferralSystemAPI::UrlOf(path), HomeApiHeaders())).data;
}

template <class T>
Task<std::optional<T>> PostData(std::string path, Json body) {
    co_return (co_await RequestHandler::DoPost<T>(ReferralSystemAPI::UrlOf(path), body, HomeApiHeaders())).data;
}

// Not a coroutine itself: it wraps the task of `GetData` and returns it, moving `path` along so
// that the task does not refer to this call's parameter. The first failure line is worded for a
// cancellation, the second has a {0} slot for the error.
template <class T>
Task<std::optional<T>> Get(std::string path, FailureLines lines) {
    return NothingOnFailure(GetData<T>(std::move(path)), lines);
}

template <class T>
Task<std::optional<T>> Post(std::string path, Json body, FailureLines lines) {
    return NothingOnFailure(PostData<T>(std::move(path), std::move(body)), lines);
}

}  // namespace

std::string ReferralSystemAPI::UrlOf(std::string_view path) {
    return HomeApiUrl(path);
}

Task<std::optional<ReferralMetadata>> ReferralSystemAPI::GetAllDataAsync() {
    if (cts.IsCancelled()) co_return std::nullopt;
    const auto response = co_await Get<GetAllDataResponse>(
        "api/web3/referral/all?", {"[ReferralSystem.GetAllDataAsync] Task was canceled due to application quitting.",
                                   "[ReferralSystem.GetAllDataAsync] Error fetching data: {0}"});
    // The order matters: `response` must be known to hold an answer before its `success` and
    // `data` are read.
    if (!response || !response->success || !response->data) {
        EngineLog::Error("[ReferralSystem.GetAllDataAsync] Unable to fetch data from server");
        co_return std::nullopt;
    }
    co_return response->data;
}

Task<std::optional<GenerateReferralCodeResponse>> ReferralSystemAPI::GenerateReferralCodeAsync() {
    if (cts.IsCancelled()) co_return std::nullopt;
    // No arguments are sent, so the body is an empty object, {}; a default-constructed `Json`
    // would be null instead.
    co_return co_await Post<GenerateReferralCodeResponse>(
        "api/web3/referral/generate?", Json::object(),
        {"[ReferralSystem.GenerateReferralCodeAsync] Task was canceled due to application quitting.",
         "[ReferralSystem.GenerateReferralCodeAsync] Error generating referral code: {0}"});
}

Task<std::optional<ApplyReferralCodeResponse>> ReferralSystemAPI::ApplyReferralCodeAsync(std::string code) {
    if (cts.IsCancelled()) co_return std::nullopt;
    // The pair becomes a JSON object: for the code AB12 the body is {"code":"AB12"}.
    co_return co_await Post<ApplyReferralCodeResponse>(
        "api/web3/referral/apply?", Json{{"code", code}},
        {"[ReferralSystem.ApplyReferralCodeAsync] Task was canceled due to application quitting.",
         "[ReferralSystem.ApplyReferralCodeAsync] error: {0}"});
}

Task<std::optional<GetUserReferralCodeResponse>> ReferralSystemAPI::GetUserReferralCodeAsync() {
    if (cts.IsCancelled()) co_return std::nullopt;
    co_return co_await Get<GetUserReferralCodeResponse>(
        "api/web3/referral/code?",
        {"[ReferralSystem.GetUserReferralCodeAsync] Task was canceled due to application quitting.",
         "[ReferralSystem.GetUserReferralCodeAsync] error: {0}"});
}

Task<std::optional<GetReferrerResponse>> ReferralSystemAPI::GetUserReferrerAsync() {
    if (cts.IsCancelled()) co_return std::nullopt;
    co_return co_await Get<GetReferrerResponse>(
        "api/web3/referral/referrer?",
        {"[ReferralSystem.GetUserReferrerAsync] Task was canceled due to application quitting.",
         "[ReferralSystem] GetUserReferrerAsync error: {0}"});
}

Task<std::optional<GetUserReferralsResponse>> ReferralSystemAPI::GetUserReferralsAsync() {
    if (cts.IsCancelled()) co_return std::nullopt;
    co_return co_await Get<GetUserReferralsResponse>(
        "api/web3/referral/referrals?",
        {"[ReferralSystem] Getting user referrals task was canceled due to application quitting.",
         "[ReferralSystem] error on getting user referrals: {0}"});
}

Task<std::optional<GetUserReferralRewardsResponse>> ReferralSystemAPI::GetUserReferralRewardsAsync() {
    if (cts.IsCancelled()) co_return std::nullopt;
    auto response = co_await Get<GetUserReferralRewardsResponse>(
        "api/web3/referral/rewards?",
        {"[ReferralSystem] Checking referral rewards task was canceled due to application quitting.",
         "[ReferralSystem] error on getting referral rewards: {0}"});
    // The empty answer is logged and still returned, so the caller has to test it.
    if (!response) EngineLog::Error("[ReferralSystem] error fetching data on referral rewards. Response is null");
    co_return response;
}

Task<std::optional<ReferralEligibilityData>> ReferralSystemAPI::CheckReferralEligibilityAsync() {
    if (cts.IsCancelled()) co_return std::nullopt;
    const auto response = co_await Get<CheckReferralEligibilityResponse>(
        "api/web3/referral/eligibility?",
        {"[ReferralSystem] Eligibility task was canceled due to application quitting.",
         "[ReferralSystem] error while checking eligibility: {0}"});
    // Only the presence of data counts here; `success` is not consulted. The log tells the two
    // cases apart: "Response is null" without an answer, "response.data is null" for an answer
    // that carries no data.
    if (!response || !response->data) {
        EngineLog::Error(Format("[ReferralSystem] Error fetching data on checking eligibility. {0} is null",
                                response ? "response.data" : "Response"));
        co_return std::nullopt;
    }
    co_return response->data;
}

Task<std::optional<SatsAddedData>> ReferralSystemAPI::DebugAddSatsToAccountAndRefereeAccount(int amount) {
    if (cts.IsCancelled()) co_return std::nullopt;
    const auto response = co_await Post<DebugAddSatsToAccountAndRefereeResponse>(
        "api/web3/referral/update-sats?", Json{{"amount", amount}},
        {"[ReferralSystem.DebugAddSatsToAccountAndRefereeAccount] Task was canceled due to application quitting.",
         "[ReferralSystem.DebugAddSatsToAccountAndRefereeAccount] error: {0}"});
    if (!response || !response->data) {
        EngineLog::Error("[ReferralSystem.DebugAddSatsToAccountAndRefereeAccount] No data in the response");
        co_return std::nullopt;
    }
    // Comes after the data check, so the balance is read again only once the server has answered
    // the credit. Its outcome is not awaited, and without a currency manager the step is skipped.
    if (const auto currencies = CurrencyManager::Instance()) currencies->ReadAgain(CurrencyId::SATS);
    co_return response->data;
}

// May be called more than once, as `Cancel` runs only the first time. Operations look at `cts`
// once, before they make their request.
void ReferralSystemAPI::OnQuit() {
    if (!cts.IsCancelled()) cts.Cancel();
}

}  // namespace sw::TindraWeb3SDK
