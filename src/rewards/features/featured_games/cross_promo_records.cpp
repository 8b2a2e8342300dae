/*
 * Lists the fields of three nested records for the type builder: a response holds offers, and each
 * offer holds its game.
 */
#include "rewards/features/featured_games/cross_promo_records.h"

namespace sw::TindraWeb3SDK::CrossPromo {

void GameData::Describe(TypeBuilder<GameData>& type) {
    type.Field("gameId", &GameData::gameId);
    type.Field("displayName", &GameData::displayName);
    type.Field("imageUrl", &GameData::imageUrl);
    type.Field("featureImageUrl", &GameData::featureImageUrl);
    type.Field("androidUrl", &GameData::androidUrl);
    type.Field("appleUrl", &GameData::appleUrl);
}

void CrossPromoData::Describe(TypeBuilder<CrossPromoData>& type) {
    type.Field("game", &CrossPromoData::game);
    type.Field("description", &CrossPromoData::description);
    type.Field("satReward", &CrossPromoData::satReward);
    type.Field("orvReward", &CrossPromoData::orvReward);
    // Whatever is read into this field is overwritten by the manager with the Android link after a
    // fetch.
    type.Field("url", &CrossPromoData::url);
}

void CrossPromoResponse::Describe(TypeBuilder<CrossPromoResponse>& type) {
    type.Field("success", &CrossPromoResponse::success);
    // Being optional, it lets `GetOffersAsync` tell a missing list, which is a failure, from an
    // empty one.
    type.Field("data", &CrossPromoResponse::data);
}

}  // namespace sw::TindraWeb3SDK::CrossPromo
