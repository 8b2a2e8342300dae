/*
 * Fetches the list of featured games and reduces each kind of failure to an empty result plus a
 * log line. A shared cancellation source, set at quit, is checked before a request is made.
 */
#include "rewards/features/featured_games/cross_promo_api.h"

#include "base/format.h"
#include "engine/log/engine_log.h"
#include "rewards/core/network/request_handler.h"
#include "rewards/features/api_arguments.h"

namespace sw::TindraWeb3SDK::CrossPromo {

std::string CrossPromoAPI::Arguments() {
    return FeatureApiArguments();
}

Task<std::optional<CrossPromoResponse>> CrossPromoAPI::GetOffersAsync() {
    if (cts.IsCancelled()) co_return std::nullopt;
    try {
        auto response =
            co_await RequestHandler::DoGet<CrossPromoResponse>(FeatureApiUrl("api/web3/games/featured-games?"));
        // The request must succeed, its body must be read and the list must be present. A list
        // with no games in it still counts as an answer.
        if (response.success && response.data && response.data->data) co_return std::move(response.data);
        EngineLog::Error("[CrossPromoAPI.GetOffersAsync] Failed to get offers from server.");
    } catch (const CancelledError&) {
        // Handlers are tried in order, so this one stands before the general one to keep a quit
        // from being logged as an error.
        EngineLog::Info("[CrossPromoAPI.GetOffersAsync] Task was canceled due to application quitting.");
    } catch (const std::exception& error) {
        EngineLog::Error(Format("[CrossPromoAPI.GetOffersAsync] error: {0}", error));
    }
    co_return std::nullopt;
}

void CrossPromoAPI::OnQuit() {
    if (!cts.IsCancelled()) cts.Cancel();
}

}  // namespace sw::TindraWeb3SDK::CrossPromo
