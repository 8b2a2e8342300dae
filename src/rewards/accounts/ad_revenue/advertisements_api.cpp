/*
 * Sends the two requests of an ad report, one for a token and one that hands it back with the
 * revenue. Both go through `Post`, which adds the game's id and the login headers.
 */
#include "rewards/accounts/ad_revenue/advertisements_api.h"

#include <nlohmann/json.hpp>

#include "engine/system/app_info.h"
#include "rewards/core/network/request_handler.h"
#include "rewards/core/settings.h"

namespace sw::TindraWeb3SDK {
namespace {

const std::string& ApiUrl() {
    // Built at the first call and kept, so a base address that changes later is not picked up.
    static const std::string apiUrl = TindraWeb3Settings::BaseUrl() + "api/web3/advertisements";
    return apiUrl;
}

// Path and body are taken by value, so the coroutine owns them while the request runs. Without
// response data it returns a default `Answer`, so callers must check its `data` before use.
template <class Answer>
Task<Answer> Post(std::string path, Json body) {
    body["gameId"] = AppInfo::PackageId();
    const auto response = co_await RequestHandler::DoPost<Answer>(ApiUrl() + path, body, LoginHeaders());
    co_return response.data.value_or(Answer());
}

}  // namespace

void AdTokenData::Describe(TypeBuilder<AdTokenData>& type) {
    type.Field("token", &AdTokenData::token);
    type.Field("expiresAt", &AdTokenData::expiresAt);
}

void AdTokenVerifyData::Describe(TypeBuilder<AdTokenVerifyData>& type) {
    type.Field("rewardedAmount", &AdTokenVerifyData::rewardedAmount);
    type.Field("currentAdded", &AdTokenVerifyData::currentAdded);
}

Task<AdTokenRequest> AdvertisementsAPI::RequestAdToken(AdType adType) {
    return Post<AdTokenRequest>("/token", {{"adType", GetAdType(adType)}});
}

Task<AdTokenVerifyRequest> AdvertisementsAPI::VerifyAdToken(float revenue, std::string token) {
    return Post<AdTokenVerifyRequest>("/verify", {{"revenue", ToJson(revenue)}, {"token", token}});
}

std::string AdvertisementsAPI::GetAdType(AdType adType) {
    switch (adType) {
        case AdType::RewardedVideo: return "rewarded";
        case AdType::Interstitial: return "interstitial";
        case AdType::Banner: return "banner";
    }
    // Reached only by a value outside the three cases.
    return {};
}

}  // namespace sw::TindraWeb3SDK
