/*
 * Talks to the server about jars: it lists staking options and the user's jars, and it stakes and
 * unstakes. Each request carries the login token and gets its answer in an envelope, so a result
 * is returned only if the request succeeded, the envelope was read and it holds data. Failures
 * reach the caller as null and not as exceptions. Most calls log them; staking stays silent and
 * records an analytics event on success instead.
 */
#include "rewards/features/jars/jars_api.h"

#include <source_location>

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "base/json_record.h"
#include "engine/log/engine_log.h"
#include "rewards/core/api/analytics.h"
#include "rewards/core/network/envelopes.h"
#include "rewards/core/network/request_handler.h"
#include "rewards/core/settings.h"
#include "rewards/core/util/secret_mask.h"

namespace sw::TindraWeb3SDK::LockSats {
namespace {

// Looked up on the first call and kept for the rest of the run, so the provider has to be
// registered before the first jar request.
ILoginProvider* LoginProvider() {
    static ILoginProvider* const loginProvider = TindraWeb3Settings::Instance()->GetInstance<ILoginProvider>();
    return loginProvider;
}

/// Where the error was met, for the "StackTrace" of an exception line: errors carry no trace of their own.
std::string TraceOf(const std::source_location& caller) {
    return caller.function_name();
}

/// A POST of `name`, whose failures are logged with the payload.
template <class T>
Task<std::optional<T>> Send(std::string name, std::string url, Json payload,
                            std::source_location caller = std::source_location::current()) {
    // Made ahead of the `try`, because both the failure branch and the exception handler print it.
    const std::string payloadText = JsonText(payload);
    try {
        // The headers are built inside the `try`, so a missing login provider also ends as a
        // logged null.
        const auto response = co_await RequestHandler::DoPost<ApiResponse<T>>(url, payload, JarsAPI::GetAuthHeaders());
        // The outer `data` is the parsed envelope and the inner one is its content. The message
        // below covers all three cases, also an unsuccessful answer that did have a body.
        if (!response.success || !response.data || !response.data->data) {
            EngineLog::Error(Format("{0} failed: Response was null. URL: {1}, Payload: {2}", name, url, payloadText));
            co_return std::nullopt;
        }
        EngineLog::Info(name + " response: " + MaskSecrets(ToJsonText(response)));
        co_return response.data->data;
    } catch (const std::exception& error) {
        EngineLog::Error(Format("{0} exception: {1}\nURL: {2}\nPayload: {3}\nStackTrace: {4}", name, error, url,
                                payloadText, TraceOf(caller)));
        co_return std::nullopt;
    }
}

}  // namespace

void StakingOption::Describe(TypeBuilder<StakingOption>& type) {
    type.Field("id", &StakingOption::id);
    type.Field("currencyId", &StakingOption::currencyId);
    type.Field("duration", &StakingOption::duration);
    type.Field("multiplier", &StakingOption::multiplier);
    type.Field("maxStake", &StakingOption::maxStake);
}

void Jar::Describe(TypeBuilder<Jar>& type) {
    type.Field("id", &Jar::id);
    type.Field("optionId", &Jar::optionId);
    type.Field("option", &Jar::option);
    type.Field("amount", &Jar::amount);
    type.Field("expectedReturn", &Jar::expectedReturn);
    type.Field("releaseTime", &Jar::releaseTime);
}

void StakeResponse::Describe(TypeBuilder<StakeResponse>& type) {
    type.Field("id", &StakeResponse::id);
    type.Field("amount", &StakeResponse::amount);
    type.Field("stakedAt", &StakeResponse::stakedAt);
    type.Field("unlockAt", &StakeResponse::unlockAt);
    type.Field("status", &StakeResponse::status);
}

void UnstakeResponse::Describe(TypeBuilder<UnstakeResponse>& type) {
    type.Field("id", &UnstakeResponse::id);
    type.Field("amount", &UnstakeResponse::amount);
    type.Field("unstakedAt", &UnstakeResponse::unstakedAt);
    type.Field("status", &UnstakeResponse::status);
}

const std::string& JarsAPI::Extension() {
    // The base address is read once, at first use; a later change to it does not reach these
    // requests.
    static const std::string extension = TindraWeb3Settings::BaseUrl() + "api/web3/jars";
    return extension;
}

// Throws when there is no login provider. The requests here call it inside their own `try`, and a
// new caller should do the same or expect the exception.
HttpHeaders JarsAPI::GetAuthHeaders() {
    const ILoginProvider* const loginProvider = LoginProvider();
    if (!loginProvider) throw InvalidOperationError("Login provider not found");
    return BearerHeaders(loginProvider->GetLoginToken());
}

Task<std::optional<std::vector<StakingOption>>> JarsAPI::GetStakingOptionsAsync(std::string currencyId) {
    // A GET with the currency in the address, unlike the other requests here, which are POSTs with
    // a JSON body; that is why it does not go through `Send`.
    const std::string url = Extension() + "/options?currencyId=" + currencyId;
    try {
        const auto response =
            co_await RequestHandler::DoGet<ApiResponse<std::vector<StakingOption>>>(url, GetAuthHeaders());
        if (!response.success || !response.data || !response.data->data) {
            EngineLog::Error("GetStakingOptions failed: Response was null. URL: " + url);
            co_return std::nullopt;
        }
        EngineLog::Info("GetStakingOptions response: " + MaskSecrets(ToJsonText(response)));
        co_return response.data->data;
    } catch (const std::exception& error) {
        EngineLog::Error(Format("GetStakingOptions exception: {0}\nURL: {1}\nStackTrace: {2}", error, url,
                                TraceOf(std::source_location::current())));
        co_return std::nullopt;
    }
}

Task<std::optional<std::vector<StakingOption>>> JarsAPI::GetStakingOptionsAsync(int currencyId) {
    // The overloads form a chain that ends in the one taking text: an enum value of 2 becomes the
    // number 2, then "2", and the address ends in "?currencyId=2".
    return GetStakingOptionsAsync(Format("{0}", currencyId));
}

Task<std::optional<std::vector<StakingOption>>> JarsAPI::GetStakingOptionsAsync(CurrencyId currencyId) {
    return GetStakingOptionsAsync(static_cast<int>(currencyId));
}

Task<std::optional<std::vector<Jar>>> JarsAPI::GetUserJarsAsync(std::string currencyId) {
    // Reading the jars is a POST too, sent to the base path with a closing slash.
    return Send<std::vector<Jar>>("GetUserJars", Extension() + "/", Json{{"currencyId", currencyId}});
}

// Returns null for every failure of the request, whether an exception, an unsuccessful answer or
// an envelope without data, and the caller cannot tell which it was.
Task<std::optional<StakeResponse>> JarsAPI::StakeAsync(float amount, std::string optionId, std::string currencyId) {
    std::optional<StakeResponse> response;
    try {
        const Json payload{{"amount", amount}, {"optionId", optionId}, {"currencyId", currencyId}};
        const auto answer = co_await RequestHandler::DoPost<ApiResponse<StakeResponse>>(Extension() + "/stake", payload,
                                                                                        GetAuthHeaders());
        if (answer.success && answer.data) response = answer.data->data;
    } catch (const std::exception&) {
        // A lock tells its failure by its result alone, which the screen shows as "Staking Failed".
    }
    if (!response) co_return std::nullopt;
    // Logged only once the server has confirmed the stake, as the unlock time comes from its
    // answer while the amount and option are those asked for.
    AnalyticsManager::LogEvent("user_staked_sats",
                               {{"amount", amount}, {"optionId", optionId}, {"unlockAt", response->unlockAt}});
    co_return response;
}

Task<std::optional<UnstakeResponse>> JarsAPI::UnstakeAsync(std::string jarId) {
    return Send<UnstakeResponse>("Unstake", Extension() + "/unstake", Json{{"jarId", jarId}});
}

}  // namespace sw::TindraWeb3SDK::LockSats
