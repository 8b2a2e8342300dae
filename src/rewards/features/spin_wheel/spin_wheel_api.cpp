/*
 * Calls the spin wheel's server endpoints and turns failures into null or -1 for the caller. The
 * reads share Read, which sends a GET, logs the outcome and unwraps the envelope; the spin is a
 * POST with its own handling, because a refusal must reach the caller with its reason. Requests
 * about the player carry a login token, while the jackpot and the prizes do not. The functions
 * that build addresses are public, so a caller can name exactly the address that a read uses.
 */
#include "rewards/features/spin_wheel/spin_wheel_api.h"

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "base/json_record.h"
#include "engine/log/engine_log.h"
#include "engine/system/app_info.h"
#include "rewards/core/api/analytics.h"
#include "rewards/core/network/envelopes.h"
#include "rewards/core/network/request_handler.h"
#include "rewards/core/settings.h"
#include "rewards/core/util/debug_log.h"

namespace sw::TindraWeb3SDK::SpinWheel::API {
namespace {

// Differs from 0, which is a real answer: a free spin price or no spins left.
constexpr int failedCount = -1;

/// One of the five reads: its failure, response and exception texts begin with `name`.
template <class T>
Task<std::optional<T>> Read(std::string name, std::string url, HttpHeaders headers) {
    try {
        const auto response = co_await RequestHandler::DoGet<ApiResponse<T>>(url, std::move(headers));
        if (!response.success) {
            EngineLog::Error(Format("{0} failed: Response was null. URL: {1}", name, url));
            co_return std::nullopt;
        }
        // Logged before unwrapping, so an answer without a payload, which gives null and no error,
        // can still be seen here.
        DebugLog("{0} response: {1}", name, ToJsonText(response));
        // The envelope's own flag is not consulted.
        co_return response.data ? response.data->data : std::nullopt;
    } catch (const std::exception& error) {
        EngineLog::Error(Format("{0} exception: {1}\nURL: {2}", name, error, url));
        co_return std::nullopt;
    }
}

}  // namespace

// The strings are the names by which the fields are described, independent of the C++ members, so
// renaming a member must not change them.
void Jackpot::Describe(TypeBuilder<Jackpot>& type) {
    type.Field("id", &Jackpot::id);
    type.Field("amount", &Jackpot::amount);
    type.Field("winnersCount", &Jackpot::winnersCount);
    type.Field("remainingWinners", &Jackpot::remainingWinners);
    type.Field("createdAt", &Jackpot::createdAt);
    type.Field("expiresAt", &Jackpot::expiresAt);
}

void SpinResult::Describe(TypeBuilder<SpinResult>& type) {
    type.Field("spinId", &SpinResult::spinId);
    type.Field("amount", &SpinResult::amount);
    type.Field("isJackpot", &SpinResult::isJackpot);
    type.Field("error", &SpinResult::error);
}

void SpinHistoryEntry::Describe(TypeBuilder<SpinHistoryEntry>& type) {
    type.Field("id", &SpinHistoryEntry::id);
    type.Field("userId", &SpinHistoryEntry::userId);
    type.Field("amount", &SpinHistoryEntry::amount);
    type.Field("isJackpot", &SpinHistoryEntry::isJackpot);
    type.Field("jackpotId", &SpinHistoryEntry::jackpotId);
    type.Field("createdAt", &SpinHistoryEntry::createdAt);
}

void SpinHistoryResponse::Describe(TypeBuilder<SpinHistoryResponse>& type) {
    // The history comes wrapped in an object, unlike the prizes, which are read as a bare list.
    type.Field("history", &SpinHistoryResponse::history);
}

void Reward::Describe(TypeBuilder<Reward>& type) {
    type.Field("amount", &Reward::amount);
}

void SpinWheelCost::Describe(TypeBuilder<SpinWheelCost>& type) {
    type.Field("amount", &SpinWheelCost::amount);
}

void RemainingSpins::Describe(TypeBuilder<RemainingSpins>& type) {
    type.Field("remainingSpins", &RemainingSpins::remainingSpins);
}

const std::string& SpinWheelAPI::Extension() {
    // Built once, on the first call, so a base address changed later has no effect. The path is
    // joined without a slash, so the base must end with one. Callers may keep the reference, as
    // the string lives until the program ends.
    static const std::string extension = TindraWeb3Settings::BaseUrl() + "api/web3/spinwheel";
    return extension;
}

// Asks the login provider for the token on each call, so nothing is kept here from an earlier
// login.
HttpHeaders SpinWheelAPI::GetAuthHeaders() {
    return BearerHeaders(TindraWeb3Settings::LoginProvider().GetLoginToken());
}

std::string SpinWheelAPI::RemainingSpinsUrl() {
    return Extension() + "/remaining-spins?gameId=" + AppInfo::PackageId();
}

Task<std::optional<Jackpot>> SpinWheelAPI::GetCurrentJackpotAsync() {
    // The task is returned without being awaited. That works because Read takes its arguments by
    // value, so the coroutine owns them after the temporary address is gone.
    return Read<Jackpot>("GetCurrentJackpot", Extension() + "/jackpot", {});
}

Task<int> SpinWheelAPI::GetSpinWheelCostAsync() {
    // A header that cannot be made counts as a failed request.
    std::optional<int> cost;
    // GetAuthHeaders is evaluated before the body of Read begins, so the try inside Read cannot
    // catch what it throws.
    try {
        cost = co_await Read<int>("GetSpinWheelCost", Extension() + "/spin/cost", GetAuthHeaders());
    } catch (const std::exception& error) {
        EngineLog::Error(Format("GetSpinWheelCost exception: {0}\nURL: {1}", error, Extension() + "/spin/cost"));
    }
    // Only a missing number becomes -1; a 0 from the server stays 0.
    co_return cost.value_or(failedCount);
}

Task<int> SpinWheelAPI::GetRemainingSpinsAsync() {
    std::optional<int> spins;
    try {
        spins = co_await Read<int>("GetRemainingSpins", RemainingSpinsUrl(), GetAuthHeaders());
    } catch (const std::exception& error) {
        EngineLog::Error(Format("GetRemainingSpins exception: {0}\nURL: {1}", error, RemainingSpinsUrl()));
    }
    co_return spins.value_or(failedCount);
}

std::string SpinWheelAPI::SpinHistoryUrl(int limit) {
    return Format("{0}/history?limit={1}", Extension(), limit);
}

Task<std::optional<std::vector<SpinHistoryEntry>>> SpinWheelAPI::GetSpinHistoryAsync(int limit) {
    const std::string url = SpinHistoryUrl(limit);
    std::optional<SpinHistoryResponse> answer;
    try {
        answer = co_await Read<SpinHistoryResponse>("GetSpinHistory", url, GetAuthHeaders());
    } catch (const std::exception& error) {
        EngineLog::Error(Format("GetSpinHistory exception: {0}\nURL: {1}", error, url));
    }
    // Null means that the read failed or held no payload; a player without spins gets an empty
    // list instead.
    if (!answer) co_return std::nullopt;
    co_return std::move(answer->history);
}

Task<std::optional<std::vector<Reward>>> SpinWheelAPI::GetAvailableRewardsAsync() {
    return Read<std::vector<Reward>>("GetAvailableRewards", Extension() + "/rewards", {});
}

Task<std::optional<SpinResult>> SpinWheelAPI::SpinWheelAsync(bool isPaid) {
    const std::string url = Extension() + "/spin";
    Json payload = Json::object();
    // A free spin leaves the flag out rather than sending false.
    if (isPaid) payload["isPaidSpin"] = true;
    payload["gameId"] = AppInfo::PackageId();
    // Made before the request so that both error messages below can quote what was sent.
    const std::string payloadText = JsonText(payload);
    try {
        const auto response = co_await RequestHandler::DoPost<ApiResponse<SpinResult>>(url, payload, GetAuthHeaders());
        // Tells two gaps apart: the pointer is null without an envelope, and points to an empty
        // optional when the envelope has no payload. It points into `response`, so it must not
        // outlive it.
        const std::optional<SpinResult>* result = response.data ? &response.data->data : nullptr;
        if (!response.success) {
            EngineLog::Error(Format("SpinWheel failed: Response was null. URL: {0}, Payload: {1}", url, payloadText));
            // Only the reason is carried over from a failed request. The amount stays 0 and
            // `isJackpot` false, whatever the body said, so it cannot pass for a win.
            if (result && *result) co_return SpinResult{.error = (*result)->error};
            co_return std::nullopt;
        }
        // A successful request without a payload gives null, with no error logged.
        if (!result || !*result) co_return std::nullopt;
        const SpinResult& spin = **result;
        DebugLog("SpinWheel response: {0}", ToJsonText(response));
        // A refusal in a successful answer is no spin.
        if (spin.error.empty()) {
            AnalyticsManager::LogEvent("user_spun_wheel",
                                       {{"amount", spin.amount}, {"wonJackpot", spin.isJackpot}, {"isPaid", isPaid}});
        }
        // Copies the result out, since `spin` refers into `response`. A refusal is returned here
        // too, so the caller has to look at `error` before using the amount.
        co_return spin;
    } catch (const std::exception& error) {
        EngineLog::Error(Format("SpinWheel exception: {0}\nURL: {1}\nPayload: {2}", error.what(), url, payloadText));
        co_return std::nullopt;
    }
}

}  // namespace sw::TindraWeb3SDK::SpinWheel::API
