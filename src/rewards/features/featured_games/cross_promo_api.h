#pragma once

#include <optional>
#include <string>

#include "base/cancellation.h"
#include "base/task.h"
#include "rewards/features/featured_games/cross_promo_records.h"

namespace sw::TindraWeb3SDK::CrossPromo {

/// The featured games. The request carries no authorisation. Nothing is thrown: a failure gives null.
class CrossPromoAPI {
public:
    static Task<std::optional<CrossPromoResponse>> GetOffersAsync();
    static std::string Arguments();
    /// At the app's quit: from then on every fetch gives null without a request.
    static void OnQuit();

private:
    static inline CancellationSource cts;
};

}  // namespace sw::TindraWeb3SDK::CrossPromo
