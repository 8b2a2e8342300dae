/*
 * Registers the fields of the currency requests and answers by name with the type builder. A new
 * member needs a line in its struct's Describe as well, or the builder does not learn of it.
 */
#include "rewards/accounts/currency/currency_api_records.h"

#include "base/type_builder.h"

namespace sw::TindraWeb3SDK {

void CurrencyRequest::Describe(TypeBuilder<CurrencyRequest>& type) {
    type.Field("currencyId", &CurrencyRequest::currencyId);
    type.Field("gameId", &CurrencyRequest::gameId);
    type.Field("amount", &CurrencyRequest::amount);
}

void OfferRequest::Describe(TypeBuilder<OfferRequest>& type) {
    // The base brings currencyId, gameId and amount, so just the added field is named below.
    type.Base<CurrencyRequest>();
    type.Field("offerId", &OfferRequest::offerId);
}

void WithdrawLimiteResponse::Describe(TypeBuilder<WithdrawLimiteResponse>& type) {
    type.Field("dailyWithdrawLimit", &WithdrawLimiteResponse::dailyWithdrawLimit);
    type.Field("limitLeft", &WithdrawLimiteResponse::limitLeft);
}

void DownloadLinkResponse::Describe(TypeBuilder<DownloadLinkResponse>& type) {
    type.Field("downloadLink", &DownloadLinkResponse::downloadLink);
}

void SupportedRegionResponse::Describe(TypeBuilder<SupportedRegionResponse>& type) {
    type.Field("isSupported", &SupportedRegionResponse::isSupported);
    type.Field("ipCountry", &SupportedRegionResponse::ipCountry);
}

// Carries its own success, as this answer is read without the platform's usual envelope.
void OldBalanceResponse::Describe(TypeBuilder<OldBalanceResponse>& type) {
    type.Field("success", &OldBalanceResponse::success);
    type.Field("balance", &OldBalanceResponse::balance);
}

void WithdrawResponseData::Describe(TypeBuilder<WithdrawResponseData>& type) {
    type.Field("lnurl", &WithdrawResponseData::lnurl);
}

void WithdrawResponse::Describe(TypeBuilder<WithdrawResponse>& type) {
    type.Field("success", &WithdrawResponse::success);
    type.Field("data", &WithdrawResponse::data);
}

// Nothing is registered because CheckPending uses just the envelope's success and reads no data.
void CheckPendingResponse::Describe(TypeBuilder<CheckPendingResponse>&) {}

}  // namespace sw::TindraWeb3SDK
