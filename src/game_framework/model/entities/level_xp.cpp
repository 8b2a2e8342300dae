/*
 * Tracks a level and the experience towards the next one, and stores both through the owning
 * entity. Adding experience compares the sum with a threshold that doubles with each level, while
 * setting it makes no comparison.
 */
#include "game_framework/model/entities/level_xp.h"

#include <cmath>
#include <optional>

#include "base/json_record.h"
#include "game_framework/model/purchasables/purchasable.h"

namespace sw::KVT {
namespace {

constexpr float firstLevelXP = 10;

struct SavedLevelXP {
    static void Describe(TypeBuilder<SavedLevelXP>& type) {
        type.Field("level", &SavedLevelXP::level);
        type.Field("xp", &SavedLevelXP::xp);
    }

    // Optional, so that a key missing from the record can be told from a stored 0.
    std::optional<int> level;
    std::optional<double> xp;
};

}  // namespace

void EntityLevelXP::Describe(TypeBuilder<EntityLevelXP>& type) {
    type.Base<EntityModule>();
    type.Field("xp", &EntityLevelXP::xp);
    type.Field("level", &EntityLevelXP::level);
}

Json EntityLevelXP::SerializeJSON() const {
    return ToJson(SavedLevelXP{level, xp});
}

void EntityLevelXP::DeserializeJSON(const Json& node) {
    const auto saved = FromJson<SavedLevelXP>(node);
    if (saved.level) level = *saved.level;
    if (saved.xp) xp = *saved.xp;
}

double EntityLevelXP::Xp2l() const {
    return firstLevelXP * std::pow(2.f, static_cast<float>(level));
}

bool EntityLevelXP::AddXP(double amt, bool surpressEvent) {
    const double sum = xp + amt;
    const bool levelled = sum >= Xp2l();
    if (levelled) {
        // At level 2 the threshold is 40. With 35 stored, adding 50 gives level 3 and 0
        // experience, although the sum of 85 would also pass the 80 of level 3.
        level = AddLevels(level, 1);
        onLevelUp.Raise();
        xp = 0;
    } else {
        xp = sum;
    }
    // `surpressEvent` silences only the event below; the owner is asked to save either way.
    SaveOwner();
    if (!surpressEvent) onXPChanged.Raise();
    return levelled;
}

void EntityLevelXP::SetXP(double amt, bool surpressEvent) {
    xp = amt;
    SaveOwner();
    if (!surpressEvent) onXPChanged.Raise();
}

void EntityLevelXP::SaveOwner() {
    if (const Ref<Entity> entity = GetOwner()) entity->Save();
}

}  // namespace sw::KVT
