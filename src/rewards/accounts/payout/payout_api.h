#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/enum.h"
#include "base/task.h"
#include "rewards/core/network/server_web_response.h"

namespace sw {
class Texture;
}

namespace sw::TindraWeb3SDK {

enum class WITHDRAW_RES {
    OKAY = 0,
    SERVER_ERROR = 1,
    /// There was nothing to ask for, so nothing was sent.
    NO_LIMIT_LEFT = 2,
    /// The platform refused: the day's allowance is used up.
    REMAINING_MISSING = 3,
};
SW_DESCRIBE_ENUM(WITHDRAW_RES, OKAY, SERVER_ERROR, NO_LIMIT_LEFT, REMAINING_MISSING)

struct PayoutResponse {
    static void Describe(TypeBuilder<PayoutResponse>& type);

    // Whoever holds either of these can claim the sats: never log them.
    std::string lnurl;
    /// A PNG in Base64, perhaps as a data address.
    std::string qrCode;
    /// May be empty also after a failure.
    std::string error;
};

struct PayoutResponseVerbose {
    PayoutResponse payoutResponse;
    WITHDRAW_RES withdrawResult = WITHDRAW_RES::SERVER_ERROR;
};

struct ExchangeResponse {
    static void Describe(TypeBuilder<ExchangeResponse>& type);

    int satsAmount = 0;
};

struct ExchangeRateResponse {
    static void Describe(TypeBuilder<ExchangeRateResponse>& type);

    /// Sats for one ORV.
    std::optional<double> rate;
};

/// Cashing out, and exchanging ORV for sats. Nothing is retried.
class PayoutAPI {
public:
    /// `OKAY` always comes with a link.
    static Task<PayoutResponseVerbose> GetPayoutLink(int amount, std::optional<std::string> walletProvider,
                                                     std::string deviceFingerprint);

    // These two give the platform's answer, which has `data` when it has `success`. Without an answer, an exchange may
    // still have taken place.
    static Task<std::optional<ServerWebResponse<ExchangeResponse>>> Exhchange(int numORV);
    static Task<std::optional<ServerWebResponse<ExchangeRateResponse>>> GetExchangeRate();

    /// The link's QR code. Throws `FormatError`.
    static std::shared_ptr<Texture> GenerateImage(const PayoutResponse& payoutResponse);
};

}  // namespace sw::TindraWeb3SDK
