#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/type_builder.h"

// The platform's featured games: other games of its network, unrelated to the publisher's cross promotion.
namespace sw::TindraWeb3SDK::CrossPromo {

struct GameData {
    static void Describe(TypeBuilder<GameData>& type);

    std::string gameId;
    std::string displayName;
    std::string imageUrl;
    /// Null when the server sent none, which leaves a tile's picture as it is.
    std::optional<std::string> featureImageUrl;
    std::string androidUrl;
    std::string appleUrl;
};

struct CrossPromoData {
    static void Describe(TypeBuilder<CrossPromoData>& type);

    GameData game;
    std::string description;
    int satReward = 0;
    int orvReward = 0;
    /// What a tap opens: the client puts the game's store link here.
    std::string url;
};

struct CrossPromoResponse {
    static void Describe(TypeBuilder<CrossPromoResponse>& type);

    bool success = false;
    std::optional<std::vector<CrossPromoData>> data;
};

}  // namespace sw::TindraWeb3SDK::CrossPromo
