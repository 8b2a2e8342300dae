#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/ordered_map.h"
#include "base/ref.h"
#include "cross_promo/contract/interfaces.h"
#include "cross_promo/more_games/more_games_page.h"
#include "cross_promo/waterfall/queue_records.h"

namespace sw::Halvex::CrossPromo::WaterfallSource {

/// Fetches the more-games page's address and its games from the server, once per process, for the page controller.
class MoreGamesWaterfallSource final : public Tracked {
public:
    static constexpr const char* LogPreamble = "[MoreGames Waterfall Source] ";

    /// The text of the first good answer, for every source.
    static std::optional<std::string>& CachedWaterfallsResponse();

    bool ContentFetched() const { return response.has_value(); }
    void QueryForMoreGames(const std::string& appId, const std::string& advertisingId,
                           const std::optional<std::string>& idfv);
    Task<> FetchContent(std::string serverUrl, std::string apiRoute);
    void AttachController(std::shared_ptr<IMoreGamesController> attached);
    /// Null without a usable target; then `vendorBundleId` is cleared.
    static const CrossPromoAndroidTarget* GetAndroidStoreTarget(const std::string& bundleId,
                                                                const CrossPromoClickTarget* clickTarget,
                                                                std::string& vendorBundleId);
    const OrderedMap<std::string, AdInfoPtr>& AdInfos() const { return adInfos; }

private:
    /// Returns whether the text could be read.
    bool Process(const std::string& text);
    void HandOver();

    std::shared_ptr<IMoreGamesController> controller;
    std::optional<MoreGamesResponse> response;
    OrderedMap<std::string, AdInfoPtr> adInfos;
    CrossPromoWaterfallQuery lastQuery;
};

}  // namespace sw::Halvex::CrossPromo::WaterfallSource
