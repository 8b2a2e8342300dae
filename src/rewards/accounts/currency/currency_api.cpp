/*
 * Sends the currency requests to the platform and unwraps its answers, which sit in an envelope
 * inside the HTTP response. Get and Post build the address and the login headers, and PostChange
 * also raises OnCurrencyChanged after a success, which makes the manager read a managed currency
 * again. For linked players GetBalance merges the platform's record with the payment service's
 * balance. UpdateOldBalance moves leftover balances in two steps, paying and then telling the
 * platform, and paidUnconfirmed remembers what lies between the two.
 */
#include "rewards/accounts/currency/currency_api.h"

#include <set>

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "base/rounding.h"
#include "base/url.h"
#include "engine/system/app_info.h"
#include "rewards/accounts/currency/currency_manager.h"
#include "rewards/accounts/payment/zbd_controller.h"
#include "rewards/core/network/envelopes.h"
#include "rewards/core/network/request_handler.h"
#include "rewards/core/settings.h"

namespace sw::TindraWeb3SDK {
namespace {

constexpr bool skipQueue = true;
constexpr double secondsBetweenOldBalances = 1;

std::string UrlOf(std::string_view path) {
    return Format("{0}api/web3/currency/{1}", TindraWeb3Settings::BaseUrl(), path);
}

HttpHeaders GetAuthHeaders() {
    return LoginHeaders();
}

// Success is taken from the inner envelope, not from the HTTP response around it. Without a body
// the result is a default one.
template <class T>
ServerWebResponse<T> Unwrap(const ServerWebResponse<ApiRequest<T>>& response) {
    if (!response.data) return {};
    return {.success = response.data->success, .data = response.data->data};
}

template <class T>
Task<ServerWebResponse<T>> Get(std::string path) {
    auto result = Unwrap(co_await RequestHandler::DoGet<ApiRequest<T>>(UrlOf(path), GetAuthHeaders(), skipQueue));
    // An envelope that reports success but has no data becomes a failure, so callers may read the
    // data of a successful Get unchecked.
    result.success = result.success && result.data;
    co_return result;
}

// Unlike Get, this can return success without data, so callers have to check both.
template <class T = CurrencyResponse>
Task<ServerWebResponse<T>> Post(std::string path, Json body) {
    co_return Unwrap(co_await RequestHandler::DoPost<ApiRequest<T>>(UrlOf(path), body, GetAuthHeaders(), skipQueue));
}

// The request is taken by value because it is read again after the wait, when the caller's
// temporary is gone.
template <class Request>
Task<CurrencyAPI::Balance> PostChange(std::string path, Request request) {
    const CurrencyAPI::Balance result = co_await Post(path, ToJson(request));
    if (result.success) CurrencyAPI::OnCurrencyChanged.Raise(request.currencyId);
    co_return result;
}

Task<> RefreshManager() {
    const auto manager = CurrencyManager::Instance();
    // With no manager a finished task is returned, so that callers can await it without a check.
    return manager ? manager->RefreshBalanceCacheAsync() : CompletedTask();
}

/// The games ("" for none) whose old balance has been paid while the platform still lists it.
std::set<std::string> paidUnconfirmed;

Task<bool> PayOldBalance(std::string gameId) {
    const std::string url = UrlOf(gameId.empty() ? "old-balance" : "old-balance?game-id=" + gameId);
    // A cached answer may be of a balance that has been paid since.
    RequestHandler::RemoveFromCache(url);
    // This answer comes without the envelope that Get unwraps, so it is requested directly.
    const auto held = co_await RequestHandler::DoGet<OldBalanceResponse>(url, GetAuthHeaders(), skipQueue);
    if (!held.data || held.data->balance <= 0) co_return false;
    // The service is sent whole sats: a held balance of 12.9 pays 12.
    co_return (co_await ZBD::ZBDController::Instance()->SendRewardAsync(TruncateToInt(held.data->balance))).success;
}

// Pays first, then confirms. If an earlier payment for this game is still unconfirmed, the payment
// is skipped and just the confirmation is sent again, so a lost confirmation does not lead to a
// second payment.
Task<bool> TransferOldBalance(std::string gameId) {
    if (!paidUnconfirmed.contains(gameId) && !co_await PayOldBalance(gameId)) co_return false;
    // Recorded before the request below, so that a refusal or an exception there leaves the game
    // marked as paid.
    paidUnconfirmed.insert(gameId);

    Json body{{"currencyId", CurrencyIdText(CurrencyId::SATS)}};
    if (!gameId.empty()) body["gameId"] = gameId;
    const bool confirmed = (co_await Post<Json>("old-balance/transferred", body)).success;
    if (confirmed) paidUnconfirmed.erase(gameId);
    // Runs whether or not the platform confirmed, as the sats have been sent by now. It is not
    // awaited, so the cool-down does not hold up the result.
    RefreshManager();
    co_return confirmed;
}

}  // namespace

Task<CurrencyAPI::Balance> CurrencyAPI::GetBalance(std::string currencyId, std::string) {
    const std::optional<User> user = co_await TindraWeb3Settings::LoginProvider().GetCurrentUser(false);
    if (!user) co_return {};
    // The platform is asked for linked sats too, because the other amounts in the record, such as
    // pending and lost, come from it.
    Balance result = co_await Get<CurrencyResponse>("balance?currencyId=" + PercentEncode(currencyId));
    if (user->zbdRewardId.empty() || currencyId != CurrencyIdText(CurrencyId::SATS)) co_return result;

    const auto payments = ZBD::ZBDController::Instance();
    if (!payments || !result.data) co_return {};
    const ZBD::ZBDBalanceResponse sats = co_await payments->GetBalanceAsync();
    // If the service fails, the whole read fails, and the platform's own figure is not passed off
    // as the linked balance.
    if (!sats.success) co_return {};
    // Get can leave data in a refusal. With the service's balance filled in, the record counts as
    // read.
    result.success = true;
    result.data->balance = sats.balance;
    // With this removed, the manager caches no metadata from a linked sats record.
    result.data->linkedWeb3Currency.reset();
    co_return result;
}

Task<bool> CurrencyAPI::CheckPending(std::string currencyId, int amount, bool checkGame) {
    Json body{{"currencyId", currencyId}, {"amount", amount}};
    if (checkGame) body["gameId"] = AppInfo::PackageId();
    // The platform's route has the doubled slash that this gives.
    co_return (co_await Post<CheckPendingResponse>("/pending/check", body)).success;
}

Task<ServerWebResponse<WithdrawLimiteResponse>> CurrencyAPI::GetWithdrawLimit(std::string, std::string) {
    return Get<WithdrawLimiteResponse>("withdraw/limit");
}

Task<ServerWebResponse<WithdrawResponse>> CurrencyAPI::Withdraw(int amount) {
    return Post<WithdrawResponse>(
        "withdraw", {{"currencyId", CurrencyIdText(CurrencyId::SATS)}, {"walletProvider", "tw"}, {"amount", amount}});
}

Task<ServerWebResponse<DownloadLinkResponse>> CurrencyAPI::GetDownloadLink() {
    return Get<DownloadLinkResponse>("downloadLink?gameId=" + AppInfo::PackageId());
}

Task<ServerWebResponse<SupportedRegionResponse>> CurrencyAPI::GetSupportedRegion() {
    return Get<SupportedRegionResponse>("zbd/supported");
}

Task<CurrencyAPI::Balance> CurrencyAPI::SpendCurrency(std::string currencyId, std::string gameId, int amount) {
    return PostChange("spend", CurrencyRequest{currencyId, gameId, amount});
}

Task<CurrencyAPI::Balance> CurrencyAPI::AddCurrencyFromOffer(std::string offerId, std::string currencyId,
                                                             std::string gameId, int amount) {
    // The inner braces fill the CurrencyRequest base, and offerId follows them.
    return PostChange("offer", OfferRequest{{currencyId, gameId, amount}, offerId});
}

// Does not use PostChange, as the event has to wait until the manager's refresh is over. If a
// refresh is already running, the manager's call returns at once.
Task<CurrencyAPI::Balance> CurrencyAPI::GivePending(std::string currencyId, std::string gameId, int amount) {
    const Balance result = co_await Post("pending/give", ToJson(CurrencyRequest{currencyId, gameId, amount}));
    if (result.success) {
        co_await RefreshManager();
        OnCurrencyChanged.Raise(currencyId);
    }
    co_return result;
}

Task<CurrencyAPI::Balance> CurrencyAPI::RedeemLost(std::string currencyId, std::string gameId, int amount) {
    return PostChange("lost/redeem", CurrencyRequest{currencyId, gameId, amount});
}

Task<CurrencyAPI::Balance> CurrencyAPI::SetPending(std::string currencyId, std::string gameId, int amount) {
    return Post("pending", ToJson(CurrencyRequest{currencyId, gameId, amount}));
}

Task<CurrencyAPI::Balance> CurrencyAPI::SetLost(std::string currencyId, std::string gameId, int amount) {
    return Post("lost", ToJson(CurrencyRequest{currencyId, gameId, amount}));
}

Task<bool> CurrencyAPI::UpdateOldBalance() {
    const std::optional<User> user = co_await TindraWeb3Settings::LoginProvider().GetCurrentUser(false);
    // The flag is tested after the wait for the user and set with no wait in between, so two
    // overlapping calls cannot both get through.
    if (!user || user->zbdRewardId.empty() || updatingOldBalance) co_return false;

    updatingOldBalance = true;
    bool moved = false;
    try {
        // The result is not needed here: a payment that stays unconfirmed is still in
        // paidUnconfirmed at the end. An exception skips the game's share as well.
        co_await TransferOldBalance("");
        co_await Delay(secondsBetweenOldBalances);
        moved = co_await TransferOldBalance(AppInfo::PackageId());
    } catch (const std::exception& error) {
        EngineLog::Error(Format("Error updating old balance: {0}", error));
    }
    // Placed after the catch, so that an error does not block later calls.
    updatingOldBalance = false;
    // If this game's 40 sats are moved but the share outside any game is paid and unconfirmed, the
    // set still holds "" and the answer is false. It is also false when nothing was held for this
    // game.
    co_return paidUnconfirmed.empty() && moved;
}

}  // namespace sw::TindraWeb3SDK
