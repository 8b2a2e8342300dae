#pragma once

#include <optional>
#include <string>

#include "base/task.h"
#include "rewards/core/network/envelopes.h"
#include "rewards/core/session/ad_tracker.h"

namespace sw::TindraWeb3SDK {

struct AdTokenData {
    static void Describe(TypeBuilder<AdTokenData>& type);

    std::string token;
    std::string expiresAt;
};

struct AdTokenVerifyData {
    static void Describe(TypeBuilder<AdTokenVerifyData>& type);

    float rewardedAmount = 0;
    bool currentAdded = false;
};

using AdTokenRequest = ApiRequest<AdTokenData>;
using AdTokenVerifyRequest = ApiRequest<AdTokenVerifyData>;

/// An impression is reported in two steps, with a token that serves once. A failure gives an empty record.
class AdvertisementsAPI {
public:
    static Task<AdTokenRequest> RequestAdToken(AdType adType);
    /// `revenue` is in US dollars.
    static Task<AdTokenVerifyRequest> VerifyAdToken(float revenue, std::string token);

    /// Its name on the wire.
    static std::string GetAdType(AdType adType);
};

}  // namespace sw::TindraWeb3SDK
