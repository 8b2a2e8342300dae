#include "rewards/accounts/payout/payout_api.h"

#include <nlohmann/json.hpp>

#include "base/crypto.h"
#include "base/format.h"
#include "base/text.h"
#include "engine/log/engine_log.h"
#include "engine/render/picture_budget.h"
#include "engine/render/texture.h"
#include "engine/system/app_info.h"
#include "rewards/core/api/currency_records.h"
#include "rewards/core/network/request_handler.h"
#include "rewards/core/settings.h"
#include "rewards/core/util/encryptor.h"
#include "rewards/core/util/secret_mask.h"

namespace sw::TindraWeb3SDK {
namespace {

// The platform's wording, slip included.
constexpr auto allowancePhrase = "you must have an remaining allowance";
constexpr std::string_view pngPrefix = "data:image/png;base64,";

template <class T>
struct Body {
    static void Describe(TypeBuilder<Body>& type) {
        type.Field("success", &Body::success);
        type.Field("data", &Body::data);
        type.Field("error", &Body::error);
    }

    bool IsAccepted() const { return success && data && error.empty(); }

    /// Not every answer has this member, so only an explicit false is a refusal.
    bool success = true;
    std::optional<T> data;
    std::string error;
};

const std::string& BaseUrl() {
    static const std::string baseUrl = TindraWeb3Settings::BaseUrl() + "api/web3/currency/";
    return baseUrl;
}

template <class T>
Task<std::optional<ServerWebResponse<T>>> AnswerOf(Task<ServerWebResponse<Body<T>>> request) {
    const auto response = co_await request;
    if (!response.data) co_return std::nullopt;
    const Body<T>& body = *response.data;
    co_return ServerWebResponse<T>{.success = body.IsAccepted(), .data = body.data, .error = body.error};
}

PayoutResponseVerbose Failure(WITHDRAW_RES result, std::string error) {
    return {{.error = std::move(error)}, result};
}

PayoutResponseVerbose FailureOf(const std::string& rawBody) {
    const bool isOverAllowance = ContainsIgnoreCase(rawBody, allowancePhrase);
    try {
        return Failure(isOverAllowance ? WITHDRAW_RES::REMAINING_MISSING : WITHDRAW_RES::SERVER_ERROR,
                       FromJsonText<PayoutResponse>(rawBody).error);
    } catch (const FormatError& error) {
        EngineLog::Warning(MaskSecrets(Format("[PayoutAPI] The refusal cannot be read: {0}", error)));
        return Failure(WITHDRAW_RES::SERVER_ERROR,
                       isOverAllowance ? "Not Enough Allowance, try again in 24 hours" : "");
    }
}

}  // namespace

void PayoutResponse::Describe(TypeBuilder<PayoutResponse>& type) {
    type.Field("lnurl", &PayoutResponse::lnurl);
    type.Field("qrCode", &PayoutResponse::qrCode);
    type.Field("error", &PayoutResponse::error);
}

void ExchangeResponse::Describe(TypeBuilder<ExchangeResponse>& type) {
    type.Field("satsAmount", &ExchangeResponse::satsAmount);
}

void ExchangeRateResponse::Describe(TypeBuilder<ExchangeRateResponse>& type) {
    type.Field("rate", &ExchangeRateResponse::rate);
}

Task<PayoutResponseVerbose> PayoutAPI::GetPayoutLink(int amount, std::optional<std::string> walletProvider,
                                                     std::string deviceFingerprint) {
    if (amount <= 0) co_return Failure(WITHDRAW_RES::NO_LIMIT_LEFT, "Not enough sats");
    const Json payload{{"currencyId", CurrencyIdText(CurrencyId::SATS)},
                       {"amount", amount},
                       {"walletProvider", ToJson(walletProvider)},
                       {"gameId", AppInfo::PackageId()},
                       {"deviceFingerprint", Encryptor::Encrypt_2(deviceFingerprint)}};
    const auto response =
        co_await RequestHandler::DoPost<Body<PayoutResponse>>(BaseUrl() + "withdraw", payload, LoginHeaders());
    const auto& body = response.data;
    if (!body || !body->IsAccepted() || body->data->lnurl.empty()) co_return FailureOf(response.rawResponse);
    co_return PayoutResponseVerbose{*body->data, WITHDRAW_RES::OKAY};
}

Task<std::optional<ServerWebResponse<ExchangeResponse>>> PayoutAPI::Exhchange(int numORV) {
    // The currency is the one to buy.
    const Json payload{{"currencyId", CurrencyIdText(CurrencyId::SATS)}, {"amount", numORV}};
    return AnswerOf(RequestHandler::DoPost<Body<ExchangeResponse>>(BaseUrl() + "exchange", payload, LoginHeaders()));
}

Task<std::optional<ServerWebResponse<ExchangeRateResponse>>> PayoutAPI::GetExchangeRate() {
    return AnswerOf(RequestHandler::DoGet<Body<ExchangeRateResponse>>(BaseUrl() + "exchange/rate", LoginHeaders()));
}

std::shared_ptr<Texture> PayoutAPI::GenerateImage(const PayoutResponse& payoutResponse) {
    std::string_view code = payoutResponse.qrCode;
    if (code.starts_with(pngPrefix)) code.remove_prefix(pngPrefix.size());
    return PictureBudget::Decode(FromBase64(code));
}

}  // namespace sw::TindraWeb3SDK
