#pragma once

#include <string>

#include "base/event.h"
#include "base/task.h"
#include "rewards/accounts/currency/currency_api_records.h"
#include "rewards/core/api/currency_records.h"
#include "rewards/core/network/server_web_response.h"

namespace sw::TindraWeb3SDK {

/// The platform's currency endpoints. Of a response only `success` and `data` are set: a refusal may have data, and a
/// successful read always has.
class CurrencyAPI {
public:
    using Balance = ServerWebResponse<CurrencyResponse>;

    /// With the currency's id, before the result of the call that changed it is delivered.
    static inline Event<const std::string&> OnCurrencyChanged;

    /// The sats of a player who is linked to the payment service come from there. `gameId` is not sent.
    static Task<Balance> GetBalance(std::string currencyId, std::string gameId);
    static Task<bool> CheckPending(std::string currencyId, int amount, bool checkGame = false);
    /// Neither argument is sent.
    static Task<ServerWebResponse<WithdrawLimiteResponse>> GetWithdrawLimit(std::string currencyId, std::string gameId);
    static Task<ServerWebResponse<WithdrawResponse>> Withdraw(int amount);
    static Task<ServerWebResponse<DownloadLinkResponse>> GetDownloadLink();
    static Task<ServerWebResponse<SupportedRegionResponse>> GetSupportedRegion();

    static Task<Balance> SpendCurrency(std::string currencyId, std::string gameId, int amount);
    static Task<Balance> AddCurrencyFromOffer(std::string offerId, std::string currencyId, std::string gameId,
                                              int amount);
    /// Waits for the manager's refresh, cool-down included.
    static Task<Balance> GivePending(std::string currencyId, std::string gameId, int amount);
    static Task<Balance> RedeemLost(std::string currencyId, std::string gameId, int amount);
    // These two raise no event.
    static Task<Balance> SetPending(std::string currencyId, std::string gameId, int amount);
    static Task<Balance> SetLost(std::string currencyId, std::string gameId, int amount);

    /// Pays what the platform still holds for a linked player, outside any game and then in this one, into the payment
    /// service. True when this game's share was moved and the platform knows of all that was paid.
    static Task<bool> UpdateOldBalance();

private:
    static inline bool updatingOldBalance = false;
};

}  // namespace sw::TindraWeb3SDK
