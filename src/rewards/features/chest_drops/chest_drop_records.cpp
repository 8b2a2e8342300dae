/*
 * Names the fields of the chest records for the type builder and holds the little behaviour the
 * records have. Reading a chest takes two steps: the record arrives with its metadata as text, and
 * ParseMetadata then turns that text into rewards, which the manager has done before it hands a
 * chest on. The word checks at the end stand apart from that path.
 */
#include "rewards/features/chest_drops/chest_drop_records.h"

#include <algorithm>
#include <array>

#include "base/format.h"
#include "base/json_record.h"
#include "engine/log/engine_log.h"

namespace sw::TindraWeb3SDK::ChestDrops {

// The sprite is listed too, because the same record serves for the manager's own
// `clientDefinedRewards` field.
void ChestRewardData::Describe(TypeBuilder<ChestRewardData>& type) {
    type.Field("type", &ChestRewardData::type);
    type.Field("currencyType", &ChestRewardData::currencyType);
    type.Field("amount", &ChestRewardData::amount);
    type.Field("sprite", &ChestRewardData::sprite);
}

void ChestMetadata::Describe(TypeBuilder<ChestMetadata>& type) {
    type.Field("consumerScoreTiers", &ChestMetadata::consumerScoreTiers);
    type.Field("rewards", &ChestMetadata::rewards);
}

void ChestDrop::Describe(TypeBuilder<ChestDrop>& type) {
    type.Field("gameId", &ChestDrop::gameId);
    type.Field("name", &ChestDrop::name);
    type.Field("description", &ChestDrop::description);
    type.Field("imageUrl", &ChestDrop::imageUrl);
    type.Field("chestMetadata", &ChestDrop::chestMetadata);
    type.Field("parsedMetadata", &ChestDrop::parsedMetadata);
}

void ChestDrop::ParseMetadata() {
    // Cleared first, so that a failed read does not leave the rewards of an earlier text.
    parsedMetadata = {};
    try {
        // If the text cannot be read, the exception comes before the assignment and the empty
        // value stands.
        parsedMetadata = FromJsonText<ChestMetadata>(chestMetadata);
    } catch (const std::exception& error) {
        // The chest still opens and is still reported; it only has nothing to show.
        EngineLog::Warning(Format("[ChestDrop.ParseMetadata] Unreadable metadata: {0}", error));
    }
}

// The dates stay text here; the manager parses `expiresAt` each time it looks for expired chests.
void ChestData::Describe(TypeBuilder<ChestData>& type) {
    type.Field("id", &ChestData::id);
    type.Field("userId", &ChestData::userId);
    type.Field("chestDropId", &ChestData::chestDropId);
    type.Field("claimed", &ChestData::claimed);
    type.Field("claimedAt", &ChestData::claimedAt);
    type.Field("expiresAt", &ChestData::expiresAt);
    type.Field("chestDrop", &ChestData::chestDrop);
}

// Entries are pointers and may be null until the manager's Publish has removed those.
void UserChestsData::Describe(TypeBuilder<UserChestsData>& type) {
    type.Field("readyToClaim", &UserChestsData::readyToClaim);
    type.Field("claimed", &UserChestsData::claimed);
}

void GetUserChestsResponse::Describe(TypeBuilder<GetUserChestsResponse>& type) {
    type.Field("success", &GetUserChestsResponse::success);
    type.Field("data", &GetUserChestsResponse::data);
}

// `data` is a shared pointer, so the manager can also fill it with a record out of a list.
void OpenUserChestResponse::Describe(TypeBuilder<OpenUserChestResponse>& type) {
    type.Field("success", &OpenUserChestResponse::success);
    type.Field("data", &OpenUserChestResponse::data);
}

namespace DefinedStrings {

bool ItemTypes::IsItemType(std::string_view text) {
    return text == Item || text == Currency;
}

// Case counts: "Rare" is a rarity and "rare" is not. A new rarity has to be added to this array as
// well as to the constants.
bool Rarities::IsRarity(std::string_view text) {
    constexpr std::array all{Common, Uncommon, Rare, Epic, Legendary};
    return std::ranges::find(all, text) != all.end();
}

}  // namespace DefinedStrings

}  // namespace sw::TindraWeb3SDK::ChestDrops
