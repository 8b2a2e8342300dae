#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/type_builder.h"
#include "engine/render/sprite.h"

namespace sw::TindraWeb3SDK::ChestDrops {

/// One reward of a chest, in the order in which it is shown.
struct ChestRewardData {
    static void Describe(TypeBuilder<ChestRewardData>& type);

    std::string type;
    std::string currencyType;
    int amount = 0;
    /// Set only in the manager's list of the rewards the client draws; never sent.
    std::shared_ptr<Sprite> sprite;
};

struct ChestMetadata {
    static void Describe(TypeBuilder<ChestMetadata>& type);

    std::string consumerScoreTiers;
    std::vector<ChestRewardData> rewards;
};

/// The drop that a chest belongs to, shared by all its chests.
struct ChestDrop {
    static void Describe(TypeBuilder<ChestDrop>& type);

    /// Reads `chestMetadata` into `parsedMetadata`. Text that cannot be read leaves a chest without rewards.
    void ParseMetadata();

    std::string gameId;
    std::string name;
    std::string description;
    std::string imageUrl;
    /// A JSON document in a string.
    std::string chestMetadata;
    /// Not sent: made by `ParseMetadata`.
    ChestMetadata parsedMetadata;
};

/// One chest of the player. Lists share these, so that a button knows its chest by identity.
struct ChestData {
    static void Describe(TypeBuilder<ChestData>& type);

    std::string id;
    std::string userId;
    std::string chestDropId;
    bool claimed = false;
    std::string claimedAt;
    /// Without a zone it counts as UTC.
    std::string expiresAt;
    ChestDrop chestDrop;
};

struct UserChestsData {
    static void Describe(TypeBuilder<UserChestsData>& type);

    std::vector<std::shared_ptr<ChestData>> readyToClaim;
    std::vector<std::shared_ptr<ChestData>> claimed;
};

struct GetUserChestsResponse {
    static void Describe(TypeBuilder<GetUserChestsResponse>& type);

    bool success = false;
    std::optional<UserChestsData> data;
};

struct OpenUserChestResponse {
    static void Describe(TypeBuilder<OpenUserChestResponse>& type);

    bool success = false;
    std::shared_ptr<ChestData> data;
};

/// The words of the chests. Nothing checks a reward against them.
namespace DefinedStrings {

namespace ItemTypes {
inline constexpr std::string_view Item = "item";
inline constexpr std::string_view Currency = "currency";
/// Exact, case and all.
bool IsItemType(std::string_view text);
}  // namespace ItemTypes

namespace Rarities {
inline constexpr std::string_view Common = "Common";
inline constexpr std::string_view Uncommon = "Uncommon";
inline constexpr std::string_view Rare = "Rare";
inline constexpr std::string_view Epic = "Epic";
inline constexpr std::string_view Legendary = "Legendary";
bool IsRarity(std::string_view text);
}  // namespace Rarities

}  // namespace DefinedStrings

}  // namespace sw::TindraWeb3SDK::ChestDrops
