/*
 * Plain records for the bodies and answers of the currency endpoints, each with a Describe that
 * registers its fields.
 */
#pragma once

#include <optional>
#include <string>

#include "base/type.h"

namespace sw::TindraWeb3SDK {

// Callers fill this by position as {currencyId, gameId, amount}. Swapping the two strings would
// still compile but send each under the other's name.
struct CurrencyRequest {
    static void Describe(TypeBuilder<CurrencyRequest>& type);

    std::string currencyId;
    std::string gameId;
    int amount = 0;
};

struct OfferRequest : CurrencyRequest {
    static void Describe(TypeBuilder<OfferRequest>& type);

    std::string offerId;
};

struct WithdrawLimiteResponse {
    static void Describe(TypeBuilder<WithdrawLimiteResponse>& type);

    double dailyWithdrawLimit = 0;
    double limitLeft = 0;
};

struct DownloadLinkResponse {
    static void Describe(TypeBuilder<DownloadLinkResponse>& type);

    std::string downloadLink;
};

struct SupportedRegionResponse {
    static void Describe(TypeBuilder<SupportedRegionResponse>& type);

    bool isSupported = false;
    std::string ipCountry;
};

struct OldBalanceResponse {
    static void Describe(TypeBuilder<OldBalanceResponse>& type);

    // The transfer of old balances does not consult this; it goes by whether data came and whether
    // the balance is above 0.
    bool success = false;
    double balance = 0;
};

struct WithdrawResponseData {
    static void Describe(TypeBuilder<WithdrawResponseData>& type);

    /// Whoever holds it can claim the sats.
    std::string lnurl;
};

struct WithdrawResponse {
    static void Describe(TypeBuilder<WithdrawResponse>& type);

    bool success = false;
    // Empty when the answer brings no link.
    std::optional<WithdrawResponseData> data;
};

struct CheckPendingResponse {
    static void Describe(TypeBuilder<CheckPendingResponse>& type);
};

}  // namespace sw::TindraWeb3SDK
